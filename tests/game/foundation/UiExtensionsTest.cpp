// The UI helpers of the foundation: a rectangle that fills its parent, a clip player put back to a
// clip's first pose, and the base component's cached rectangle transform.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Animation.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/AdvanceComponent.h"
#include "game/foundation/AnimationExtension.h"
#include "game/foundation/ExtensionRectangle.h"
#include "support/Expect.h"

namespace mobtown {
namespace {

using testing::ExpectNear;

// Checks layout, animation and look-up helpers on small UI trees built in code. AnchorToParent has
// to make a child follow its parent's rectangle, and go on doing so without another call. The
// animation tests share a panel with two clips and look at the pose that Reset leaves behind,
// including the parts it must not touch. The probe tests look into the base component's cache to
// see when a rectangle transform is looked up.
TEST(ExtensionRectangle, AnchorToParentFillsTheParentAtAnySizeAndPivot) {
    // The parents differ in pivot as well as size, and one has no width, because a child's offsets
    // are easy to get right for a centred parent only.
    const struct {
        Vec2 size, pivot;
    } parents[] = {
        {{1080, 1920}, {0.5f, 0.5f}}, {{1, 1}, {0, 0}}, {{333.5f, 77}, {1, 0.25f}}, {{0, 40}, {0.5f, 1}}};
    for (const auto& p : parents) {
        Scene scene;
        RectTransform* parent = RectTransform::Create(scene, "layer parent");
        parent->SetPivot(p.pivot);
        parent->SetSizeDelta(p.size);
        // A child laid out any other way first: a corner anchor, an odd pivot, moved and sized.
        RectTransform* layer = RectTransform::Create(scene, "layer", parent);
        layer->SetAnchorMin({1, 0});
        layer->SetAnchorMax({1, 0.5f});
        layer->SetPivot({0.1f, 0.9f});
        layer->SetSizeDelta({-30, 55});
        layer->SetAnchoredPosition({12, -7});

        // The same rectangle comes back, so calls can be chained.
        EXPECT_EQ(&ExtensionRectangle::AnchorToParent(*layer), layer);
        EXPECT_EQ(layer->anchorMin(), (Vec2{0, 0}));
        EXPECT_EQ(layer->anchorMax(), (Vec2{1, 1}));
        // With the anchors at (0, 0) and (1, 1), the offsets are the distances from the parent's
        // corners. Zero for both puts the child's edges on the parent's.
        for (Vec2 offset : {layer->offsetMin(), layer->offsetMax()}) {
            EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
            EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
        }
        ExpectNear(layer->rectInParent(), parent->rect(), 1e-3f, "fills the parent");
        // The world corners are compared too, which would show a shift that the rectangle in the
        // parent's own terms does not.
        const auto filled = layer->GetWorldCorners();
        const auto outline = parent->GetWorldCorners();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(filled[i].x, outline[i].x, 1e-3f) << "corner " << i;
            EXPECT_NEAR(filled[i].y, outline[i].y, 1e-3f) << "corner " << i;
        }
        // The first parent grows from 1080 x 1920 to 2170 x 1923 and the one without width becomes
        // 10 wide. AnchorToParent is not called again, so the fit has to come from the anchors and
        // not from a size copied once.
        parent->SetSizeDelta({p.size.x * 2 + 10, p.size.y + 3});
        ExpectNear(layer->rectInParent(), parent->rect(), 1e-3f, "still fills it after a resize");
    }
}

// A view that pops in: over half a second the panel moves from x = -300 to 0 and its child "Glow"
// grows from 0.2 to 1; "Idle" wobbles the panel between heights 10 and 20, starting at 10.
struct ViewFixture : ::testing::Test {
    Scene scene;
    RectTransform* panel = nullptr;
    RectTransform* glow = nullptr;
    Animation* anim = nullptr;

    void SetUp() override {
        panel = RectTransform::Create(scene, "panel");
        glow = RectTransform::Create(scene, "Glow", panel);
        anim = panel->gameObject().AddComponent<Animation>();
        AnimationClip show("Show");
        // An empty path means the object that holds the Animation, here the panel, and "Glow"
        // names its child. No curve of this clip touches the panel's height.
        show.SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, -300, 0.5f, 0))
            .SetCurve("Glow", AnimatedProperty::LocalScale, AnimationCurve::Linear(0, 0.2f, 0.5f, 1));
        anim->AddClip(show);
        AnimationClip idle("Idle", WrapMode::Loop);
        // This clip moves the height only, so its effect can be told apart from that of "Show".
        // Half way through, the height is 20.
        idle.SetCurve("", AnimatedProperty::LocalPositionY,
                      AnimationCurve({{0, 10, 0, 0}, {0.5f, 20, 0, 0}, {1, 10, 0, 0}}));
        anim->AddClip(idle);
    }
};

using AnimationExtensionReset = ViewFixture;

TEST_F(AnimationExtensionReset, ShowsTheClipsFirstFrameAndStops) {
    const struct {
        const char* name;
        const char* playingBefore;  // nullptr: nothing plays
        float normalizedBefore;
    } cases[] = {{"from the middle of the clip", "Show", 0.6f},
                 {"while another clip plays", "Idle", 0.3f},
                 {"when nothing plays", nullptr, 0.0f}};
    for (const auto& c : cases) {
        // Stops what the last case left and moves both objects to values that are not the start of
        // "Show", so a reset that does nothing is noticed.
        anim->Stop();
        panel->SetLocalPosition({55, 66, 0});
        glow->SetLocalScale({3, 3, 3});
        if (c.playingBefore) {
            anim->Play(c.playingBefore);
            anim->SetNormalizedTime(c.playingBefore, c.normalizedBefore);
            // Applies the pose for the time just set without waiting for a frame. For "Show" at
            // 0.6 the panel is then at x = -300 + 0.6 * 300 = -120.
            anim->Sample();
        }
        // Read after sampling, because "Idle" has changed the height by then. In the other two
        // cases it is still 66.
        const float heightBefore = panel->localPosition().y;
        AnimationExtension::Reset(anim, "Show");
        EXPECT_FLOAT_EQ(panel->localPosition().x, -300.0f) << c.name;
        EXPECT_FLOAT_EQ(glow->localScale().x, 0.2f) << c.name;
        EXPECT_FALSE(anim->isPlaying()) << c.name;
        EXPECT_FLOAT_EQ(anim->NormalizedTime("Show"), 0.0f) << c.name;
        // A clip that was still playing would move the panel within these frames, so this shows
        // that Reset really stopped the player.
        for (int frame = 0; frame < 5; ++frame) scene.RunFrame(Time::kHeadlessDelta);
        EXPECT_FLOAT_EQ(panel->localPosition().x, -300.0f) << c.name << ": the pose holds";
        EXPECT_FLOAT_EQ(panel->localPosition().y, heightBefore)
            << c.name << ": what the reset clip does not touch stays";
    }
}

TEST_F(AnimationExtensionReset, AnUnknownClipChangesNothing) {
    anim->Play("Idle");
    // Half way through "Idle" the panel is at height 20, a pose that any reset or restart would
    // change.
    anim->SetNormalizedTime("Idle", 0.5f);
    anim->Sample();
    LogCapture log;
    // A name the player does not know is reported in the log and leaves the running clip alone. A
    // null player, on the next line, is simply passed over.
    AnimationExtension::Reset(anim, "Hide");
    AnimationExtension::Reset(static_cast<Animation*>(nullptr), "Show");
    EXPECT_TRUE(log.Contains("Hide")) << log.Text();
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(anim->NormalizedTime("Idle"), 0.5f);
    EXPECT_FLOAT_EQ(panel->localPosition().y, 20.0f);
}

// Reaches the cache so that a test can empty it, as a pooled view does when reused.
struct RectProbe : AdvanceComponent {
    RectTransform* cached() const { return _mRectTransform; }
    // Empties only the remembered pointer. The rectangle transform itself stays on the object.
    void ForgetCache() { _mRectTransform = nullptr; }
};

TEST(AdvanceComponentRect, TheRectTransformIsCachedAndLookedUpAgainWhenTheCacheIsEmpty) {
    Scene scene;
    RectTransform* button = RectTransform::Create(scene, "button");
    auto* probe = button->gameObject().AddComponent<RectProbe>();
    EXPECT_EQ(probe->cached(), nullptr) << "nothing is looked up before the first read";
    EXPECT_EQ(probe->mRectTransform(), button);
    EXPECT_EQ(probe->cached(), button);
    EXPECT_EQ(probe->mRectTransform(), button);
    // After this the next read has to search again and fill the cache, instead of returning null
    // for good.
    probe->ForgetCache();
    EXPECT_EQ(probe->mRectTransform(), button);
    EXPECT_EQ(probe->cached(), button);
    EXPECT_EQ(probe->mTransform(), button) << "the plain transform is the same object";
}

TEST(AdvanceComponentRect, AnObjectWithAPlainTransformHasNoRectTransform) {
    Scene scene;
    GameObject* crate = scene.CreateGameObject("crate");
    auto* probe = crate->AddComponent<RectProbe>();
    // Read twice, so that neither the first look-up nor one after a miss makes up a rectangle
    // transform. The plain transform is still available.
    for (int read = 0; read < 2; ++read) EXPECT_EQ(probe->mRectTransform(), nullptr);
    EXPECT_EQ(probe->mTransform(), &crate->transform());
}

}  // namespace
}  // namespace mobtown
