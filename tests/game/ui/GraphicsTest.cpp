// The procedural UI graphics: the gradient strips' vertex colours and shapes, the wave's columns
// per quality tier and its moving top edge, and the two flow lights.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"
#include "game/data/QualityManager.h"
#include "game/round/GameStatics.h"
#include "game/ui/effects/FlowLightAnim.h"
#include "game/ui/effects/GradientGraphic.h"
#include "game/ui/effects/UIFlowLightCtl.h"
#include "game/ui/effects/WaveImage.h"
#include "support/Expect.h"

namespace mobtown {
namespace {

// Builds each graphic in a bare scene and compares its quads, or the material it sets, with values
// worked out by hand. The strips and the wave are made with Make, and their BuildMesh gives quads
// in local units around the pivot; Populate then puts the same quads on a draw list in screen
// pixels. The flow lights need frames to run, as they act on their image or light from frame to
// frame. The clock, the quality tier and the game statics are shared by the process, so the
// fixture resets the clock and the statics before each test.
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// Compares channel by channel with a small tolerance, since blended colours carry rounding; the
// text names the corner that differs.
void ExpectColor(Color got, Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

struct Graphics : ::testing::Test {
    void SetUp() override {
        Time::Reset();
        ResetGameStatics();
    }
    void TearDown() override { ResetGameStatics(); }
    // Works for a component with a sampleCount, which is set after the component is added. The
    // graphic has no parent, and with the pivot at its centre a width of 100 runs from x = -50 to
    // 50.
    template <typename T>
    T* Make(Vec2 size, int samples) {
        RectTransform* rt = RectTransform::Create(scene, "Graphic");
        rt->SetSizeDelta(size);
        T* g = rt->gameObject().AddComponent<T>();
        g->sampleCount = samples;
        return g;
    }
    Scene scene;
};

TEST_F(Graphics, ASingleStripRunsFromTheLeftColourToTheRightAcrossItsColumns) {
    auto* strip = Make<GradientStripSingle>({100, 20}, 5);
    strip->LeftColor = kRed;
    strip->RightColor = kBlue;
    const auto& quads = strip->BuildMesh();
    // Five columns of vertices bound four quads, each 100 / 4 = 25 wide. The corners run
    // lower-left, upper-left, upper-right, lower-right, so 0 and 1 take the colour of the left
    // column and 2 and 3 that of the right.
    ASSERT_EQ(quads.size(), 4u);
    for (size_t i = 0; i < quads.size(); ++i) {
        const UIQuad& q = quads[i];
        const float t0 = float(i) / 4, t1 = float(i + 1) / 4;
        EXPECT_FLOAT_EQ(q.position[0].x, -50 + 25 * float(i));
        EXPECT_FLOAT_EQ(q.position[2].x, -50 + 25 * float(i + 1));
        EXPECT_FLOAT_EQ(q.position[0].y, -10);
        EXPECT_FLOAT_EQ(q.position[1].y, 10);
        ExpectColor(q.color[0], Color::Lerp(kRed, kBlue, t0), "left, quad " + std::to_string(i));
        ExpectColor(q.color[1], q.color[0], "top-left as bottom-left");
        ExpectColor(q.color[3], Color::Lerp(kRed, kBlue, t1), "right, quad " + std::to_string(i));
    }
    // The curve shapes the blend: a curve that holds at 0 until half way keeps the left half red.
    strip->sampleCurve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 0, 0, 2}, {1, 1, 2, 0}});
    // Quad 1 ends at the third of the five columns, t = 2 / 4 = 0.5, where the curve is still at
    // 0. A straight blend would already be half blue there.
    ExpectColor(strip->BuildMesh()[1].color[3], kRed, "curve at 0.5");
}

TEST_F(Graphics, ASymmetricStripIsEdgeColouredAtBothSidesAndCentreColouredInTheMiddle) {
    auto* strip = Make<GradientStrip>({200, 10}, 3);
    strip->EdgeColor = kRed;
    strip->CenterColor = kBlue;
    const auto& q = strip->BuildMesh();
    // Three columns a side give the left pass x = -100, -50, 0 and the right pass 0, 50, 100. Both
    // passes have a column at x = 0 and must reach the centre colour there, or a seam would show.
    ASSERT_EQ(q.size(), 4u) << "two passes of n - 1 quads";
    EXPECT_FLOAT_EQ(q[0].position[0].x, -100);
    EXPECT_FLOAT_EQ(q[1].position[2].x, 0);
    EXPECT_FLOAT_EQ(q[2].position[0].x, 0);
    EXPECT_FLOAT_EQ(q[3].position[2].x, 100);
    ExpectColor(q[0].color[0], kRed, "left edge");
    ExpectColor(q[0].color[3], Color::Lerp(kRed, kBlue, 0.5f), "a quarter in");
    ExpectColor(q[1].color[3], kBlue, "centre from the left");
    ExpectColor(q[2].color[0], kBlue, "centre from the right");
    ExpectColor(q[3].color[3], kRed, "right edge");
}

TEST_F(Graphics, ATiltedStripShearsEveryVertexUpByItsX) {
    auto* strip = Make<GradientStripTilt>({200, 10}, 3);
    strip->angle = 30;
    const float shear = std::tan(30 * std::numbers::pi_v<float> / 180);
    for (const UIQuad& q : strip->BuildMesh())
        for (int v = 0; v < 4; ++v) {
            // Corners 1 and 2 are the upper ones, at half the height of 10. With tan 30° about
            // 0.577, a vertex at x = 100 rises by 57.7 and one at x = -100 sinks by as much, so
            // the middle of the strip stays where it is.
            const float base = (v == 1 || v == 2) ? 5.0f : -5.0f;
            EXPECT_NEAR(q.position[v].y, base + shear * q.position[v].x, 1e-4f);
        }
}

TEST_F(Graphics, FewerThanTwoColumnsDrawNothing) {
    // A single column has no neighbour to make a quad with, and for none at all n - 1 would be -1.
    // Both counts have to end in an empty mesh and an empty draw list.
    for (int samples : {0, 1}) {
        auto* strip = Make<GradientStripSingle>({100, 20}, samples);
        EXPECT_TRUE(strip->BuildMesh().empty()) << samples;
        UIDrawList list;
        strip->Populate(list);
        EXPECT_EQ(list.quadCount(), 0);
    }
}

TEST_F(Graphics, TheStripDrawsOneQuadAColumnInScreenPixels) {
    auto* strip = Make<GradientStripSingle>({100, 20}, 5);
    strip->rectTransform().SetAnchoredPosition({300, 400});
    strip->LeftColor = kRed;
    strip->RightColor = kBlue;
    UIDrawList list;
    strip->Populate(list);
    ASSERT_EQ(list.quadCount(), 4);
    // Drawing adds the graphic's position to the local mesh: 300 - 50 = 250 and 400 - 10 = 390.
    EXPECT_FLOAT_EQ(list.vertices()[0].position.x, 250);
    EXPECT_FLOAT_EQ(list.vertices()[0].position.y, 390);
    // Corner colours as the mesh has them: red at the far left, blue at the far right.
    ExpectColor(list.vertices()[0].color, kRed, "lower-left of the first quad");
    // The list holds four vertices a quad in the mesh's corner order, so 14 = 3 * 4 + 2 is the
    // upper-right corner of the fourth quad and 2 is the same corner of the first.
    ExpectColor(list.vertices()[14].color, kBlue, "upper-right of the last quad");
    ExpectColor(list.vertices()[2].color, Color::Lerp(kRed, kBlue, 0.25f), "a quarter across");
}

TEST_F(Graphics, TheWaveUsesAShareOfItsColumnsByQualityTier) {
    const struct {
        Quality tier;
        int columns;
    } cases[] = {{Quality::Worst, 4}, {Quality::Low, 4}, {Quality::Medium, 12}, {Quality::High, 20}};
    for (const auto& c : cases) {
        // The tier is set before the wave is made. Of 20 columns, the two lowest tiers keep a
        // fifth, Medium three fifths and High all of them.
        QualityManager::SetCurrentQuality(c.tier);
        auto* wave = Make<WaveImage>({400, 100}, 20);
        EXPECT_EQ(wave->ColumnCount(), c.columns) << ToString(c.tier);
        EXPECT_EQ(wave->BuildMesh().size(), size_t(c.columns - 1)) << ToString(c.tier);
    }
}

TEST_F(Graphics, TheWavesTopEdgeMovesWithGameTimeAndItsQuadsJoin) {
    QualityManager::SetCurrentQuality(Quality::High);
    auto* wave = Make<WaveImage>({400, 100}, 9);
    // With the pivot at the lower-left corner x runs from 0 to 400 and y from 0 to 100, so the
    // expected values need no offset.
    wave->rectTransform().SetPivot({0, 0});
    wave->amplitude = 6;
    wave->speed = 3;
    wave->waveCount = 2;
    for (int frame = 0; frame < 3; ++frame) {
        const auto& q = wave->BuildMesh();
        ASSERT_EQ(q.size(), 8u);
        // Read before the next frame runs, so this is the very time the mesh was built with.
        const auto now = float(Time::time());
        EXPECT_FLOAT_EQ(q[0].position[1].y, 100) << "the first quad's upper-left stays";
        for (size_t i = 0; i < q.size(); ++i) {
            const float x = q[i].position[0].x;  // left column, from 0 to 350 by 50
            // Two waves over a width of 400 make a period of 200, and an x in the second wave is
            // taken back by one period. The sine is the same either way.
            const float reduced = x > 200 ? x - 200 : x;
            // The upper-right corner of a quad takes its phase from the quad's left column. With
            // now at 0, quad 1 has x = 50, a quarter of a period, so that corner lies at 100 + 6 =
            // 106.
            const float rise = 6 * std::sin(reduced / 200 * 2 * std::numbers::pi_v<float> + now * 3);
            EXPECT_NEAR(q[i].position[2].y, 100 + rise, 1e-3f) << "quad " << i;
            EXPECT_FLOAT_EQ(q[i].position[0].y, 0) << "bottom stays";
            if (i > 0) {
                // The upper-left corner repeats the upper-right one of the quad before; otherwise
                // the top edge would break into steps.
                EXPECT_FLOAT_EQ(q[i].position[1].y, q[i - 1].position[2].y) << "joined at " << i;
            }
        }
        scene.RunFrame(Time::kHeadlessDelta);
    }
}

TEST_F(Graphics, TheFlowLightGivesTheImageItsOwnMaterialWithTheSpritesShareOfItsAtlas) {
    Texture atlas(256, 128), light(64, 64);
    RectTransform* rt = RectTransform::Create(scene, "Banner");
    auto* image = rt->gameObject().AddComponent<Image>();
    // The sprite's place is given in shares of the 256 by 128 atlas: 0.5 * 256 = 128 and 0.25 *
    // 128 = 32, which agrees with its size. The same four shares are looked for in the material
    // below.
    image->sprite = {&atlas, {0.25f, 0.5f, 0.5f, 0.25f}, {128, 32}};
    auto* flow = rt->gameObject().AddComponent<UIFlowLightCtl>();
    flow->flowTex = &light;
    flow->tintCol = {1, 0.9f, 0.5f, 1};
    flow->speed = 3;
    scene.RunFrame(Time::kHeadlessDelta);
    const Material* m = flow->material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "Custom/FlowLight");
    EXPECT_EQ(m->mainTexture, &light);
    EXPECT_FLOAT_EQ(m->GetFloat("_WidthRate"), 0.5f);
    EXPECT_FLOAT_EQ(m->GetFloat("_HeightRate"), 0.25f);
    EXPECT_FLOAT_EQ(m->GetFloat("_XOffset"), 0.25f);
    EXPECT_FLOAT_EQ(m->GetFloat("_YOffset"), 0.5f);
    // The test sets neither this value nor the next, so both are the component's own defaults.
    EXPECT_FLOAT_EQ(m->GetFloat("_ClipSoftX"), 10);
    EXPECT_FLOAT_EQ(m->GetFloat("_AmScale"), 0.05f);
    EXPECT_FLOAT_EQ(m->GetFloat("_MoveSpeed"), 3);
    // Set again every frame.
    flow->speed = 5;
    scene.RunFrame(Time::kHeadlessDelta);
    // Read through the pointer taken after the first frame: the material is updated in place and
    // not replaced.
    EXPECT_FLOAT_EQ(m->GetFloat("_MoveSpeed"), 5);
    EXPECT_FLOAT_EQ(m->GetColor("_FlowlightColor").b, 0.5f);
    // The image draws with it, and the band knows where the image lies on the screen.
    EXPECT_EQ(image->material, m);
    rt->SetSizeDelta({128, 32});
    rt->SetAnchoredPosition({300, 200});
    scene.RunFrame(Time::kHeadlessDelta);
    const std::array<Vec3, 4> corners = rt->GetWorldCorners();
    // A colour serves as four plain numbers here: the lower-left corner in r and g, the width and
    // height in b and a.
    const Color where = m->GetColor("_Rect");
    EXPECT_FLOAT_EQ(where.r, corners[0].x);
    EXPECT_FLOAT_EQ(where.g, corners[0].y);
    EXPECT_FLOAT_EQ(where.b, 128);
    EXPECT_FLOAT_EQ(where.a, 32);
    // After this the material must not be read through m any more, so only the image is asked.
    scene.Destroy(flow);
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(image->material, nullptr) << "no image draws with a material that went";

    // Without an image there is nothing to light.
    auto* bare = RectTransform::Create(scene, "Bare")->gameObject().AddComponent<UIFlowLightCtl>();
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(bare->material(), nullptr);
}

TEST_F(Graphics, TheFlowLightAnimSweepsItsLightFromBeyondTheRightToBeyondTheLeftAndLoops) {
    RectTransform* button = RectTransform::Create(scene, "Button");
    button->SetSizeDelta({200, 60});
    RectTransform* light = RectTransform::Create(scene, "Light", button);
    button->gameObject().AddComponent<Animation>();
    auto* sweep = button->gameObject().AddComponent<FlowLightAnim>();
    sweep->duration = 1.2f;
    // The way is 200 * 1.5 = 300 long and centred on the button, from x = 150 to -150. In 1.2 s
    // that makes about 8.3 units a frame.
    sweep->lengthRate = 1.5f;
    scene.RunFrame(Time::kHeadlessDelta);  // starts; the clip is at its start
    Animation* anim = button->gameObject().GetComponent<Animation>();
    ASSERT_TRUE(anim->IsPlaying("FlowLight"));
    EXPECT_EQ(anim->clip(), "FlowLight");
    float last = light->anchoredPosition().x;
    EXPECT_LE(last, 150.0f);
    // The first frame may already have moved the light to 150 - 8.3 = 141.7, hence a range and not
    // one value.
    EXPECT_GT(last, 140.0f);
    for (int i = 0; i < 30; ++i) {  // to 1.03 s
        scene.RunFrame(Time::kHeadlessDelta);
        EXPECT_LT(light->anchoredPosition().x, last) << "moves left, frame " << i;
        last = light->anchoredPosition().x;
    }
    // That frame and the 30 of the loop are 31 / 30 s, which puts the light at about -108.3.
    EXPECT_NEAR(last, 150 - 300 * (31.0f / 30) / 1.2f, 1.0f);
    for (int i = 0; i < 6; ++i) scene.RunFrame(Time::kHeadlessDelta);  // past 1.2 s
    // By now 37 frames have run, 1.233 s, so the second round is 0.033 s old and the light is back
    // at about 141.7.
    EXPECT_GT(light->anchoredPosition().x, 100.0f) << "round again from the right";
}

}  // namespace
}  // namespace mobtown
