// Laying UI rectangles out against their parents: anchors, pivot, offsets, stretching and resizes.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "support/Expect.h"

namespace mobtown {
namespace {

using testing::ExpectNear;

// A 400 x 200 panel centred on its pivot: its rectangle spans (-200, -100) to (200, 100).
struct PanelFixture : ::testing::Test {
    Scene scene;
    RectTransform* panel = nullptr;
    void SetUp() override {
        // Made without a parent and never moved, so its pivot lies at the world's origin; the
        // world corners expected further down count on that.
        panel = RectTransform::Create(scene, "panel");
        panel->SetSizeDelta({400, 200});
    }
};

using RectLayout = PanelFixture;

// The size is the anchors' span in the parent plus sizeDelta, and the anchored position shifts the
// pivot from its place within that span. For the stretched top bar the span is 400 x 0, so the
// size is 380 x 30; the pivot lands at (0, 100) and the lower-left corner at (-190, 70).
TEST_F(RectLayout, AnchorsPivotAndSizePlaceTheRectangleInTheParent) {
    const struct {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // In the panel's own frame, whose origin is the panel's pivot at its centre, not its
        // lower-left corner.
        Rect inParent;
    } cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {-190, -80, 30, 40}},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 20}, {175, 75, 20, 20}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 30}, {-190, 70, 380, 30}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {-180, -90, 360, 180}},
        {"middle half, pivot low", {0.25f, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {0, 0}, {-100, -100, 200, 200}},
        {"stretched, moved off centre",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {15, -10},
         {0, 0},
         {-185, -110, 400, 200}},
    };
    for (const auto& c : cases) {
        // Children of earlier cases stay under the panel. The expected rectangles depend on the
        // parent alone, so siblings must not affect one another.
        RectTransform* child = RectTransform::Create(scene, c.name, panel);
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchored);
        ExpectNear(child->rectInParent(), c.inParent, 1e-4f, c.name);
        ExpectNear(child->anchoredPosition(), c.anchored, 1e-4f, c.name);
        // The rectangle's own frame has the pivot at its origin.
        const Rect own = child->rect();
        // Dividing by the size needs a width and height above zero, which every case has. With the
        // pivot at (1, 1) the 20 x 20 rectangle starts at (-20, -20), which gives back (1, 1).
        ExpectNear(Vec2{-own.x / own.width, -own.y / own.height}, c.pivot, 1e-4f, c.name);
        // The offsets are the corners' distances from their anchors in the parent.
        const Rect parent = panel->rect();
        // Anchors are fractions of the parent's rectangle: 0.25 across the 400-wide panel is -200
        // + 100 = -100.
        const Vec2 lowAnchor{parent.x + parent.width * c.anchorMin.x,
                             parent.y + parent.height * c.anchorMin.y};
        const Vec2 highAnchor{parent.x + parent.width * c.anchorMax.x,
                              parent.y + parent.height * c.anchorMax.y};
        // For the top bar the lower corner (-190, 70) less its anchor (-200, 100) gives (10, -30),
        // and the upper corner gives (-10, 0). Their difference is the sizeDelta, (-20, 30).
        ExpectNear(child->offsetMin(), c.inParent.min() - lowAnchor, 1e-4f, c.name);
        ExpectNear(child->offsetMax(), c.inParent.max() - highAnchor, 1e-4f, c.name);
    }
}

TEST_F(RectLayout, SettingAnOffsetMovesOnlyThatCorner) {
    RectTransform* child = RectTransform::Create(scene, "child", panel);
    // An off-centre pivot makes this a real check: moving one corner changes the size, so the
    // pivot's position has to change with it or the other corner would drift.
    child->SetPivot({0.2f, 0.7f});
    child->SetSizeDelta({60, 40});  // spans (-12, -28) to (48, 12)
    // The anchors are still both at the panel's centre, the origin of its frame, so offsets here
    // equal corner coordinates. The upper corner stays at (48, 12), which makes the size 148 x 62.
    child->SetOffsetMin({-100, -50});
    ExpectNear(child->rectInParent(), {-100, -50, 148, 62}, 1e-4f, "after the lower corner moved");
    child->SetOffsetMax({10, 30});
    ExpectNear(child->rectInParent(), {-100, -50, 110, 80}, 1e-4f, "after the upper corner moved");
    ExpectNear(child->offsetMin(), {-100, -50}, 1e-4f, "lower offset kept");
    ExpectNear(child->offsetMax(), {10, 30}, 1e-4f, "upper offset");
}

TEST_F(RectLayout, StretchedChildrenFollowAResizeAndKeepTheirMargins) {
    RectTransform* inner = RectTransform::Create(scene, "inner", panel);
    inner->SetAnchorMin({0, 0});
    inner->SetAnchorMax({1, 1});
    // With the anchors on the panel's corners the offsets act as margins, 10 units on each side,
    // whatever size the panel takes.
    inner->SetOffsetMin({10, 10});
    inner->SetOffsetMax({-10, -10});
    // A badge held at the inner rectangle's upper-right corner.
    RectTransform* badge = RectTransform::Create(scene, "badge", inner);
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    badge->SetSizeDelta({8, 8});
    badge->SetAnchoredPosition({-4, -4});

    // The last size is the edge case: margins of 10 on each side use up all of 20 x 20, so the
    // inner rectangle is empty and the badge still hangs from its corner.
    for (Vec2 size : {Vec2{100, 60}, Vec2{1080, 1920}, Vec2{20, 20}}) {
        // Only the panel is touched. The children get no call of their own, so their placement has
        // to follow from the parent's change.
        panel->SetSizeDelta(size);
        const Rect expectedInner{-size.x / 2 + 10, -size.y / 2 + 10, size.x - 20, size.y - 20};
        ExpectNear(inner->rectInParent(), expectedInner, 1e-4f, "inner");
        ExpectNear(badge->anchoredPosition(), {-4, -4}, 1e-4f, "badge keeps its anchored position");
        // The badge's centre is 4 in from the corner and its half size is 4, so its upper-right
        // corner meets the inner one exactly and its lower-left is 8 further in.
        ExpectNear(badge->rectInParent(), {expectedInner.width / 2 - 8, expectedInner.height / 2 - 8, 8, 8},
                   1e-4f, "badge");
        // The badge's upper-right corner is the inner one's, 10 inside the panel's, in the world too.
        const Vec3 upperRight = badge->GetWorldCorners()[2];
        ExpectNear(upperRight, Vec3{size.x / 2 - 10, size.y / 2 - 10, 0}, 1e-4f, "badge corner in the world");
    }
}

TEST_F(RectLayout, AChangeOfTheParentsPivotMovesChildrenWithTheRectangle) {
    RectTransform* child = RectTransform::Create(scene, "child", panel);
    child->SetSizeDelta({40, 40});
    child->SetAnchoredPosition({5, 0});
    panel->SetPivot({0, 0});  // the panel's rectangle now starts at its pivot
    ExpectNear(panel->rect(), {0, 0, 400, 200}, 1e-4f, "panel");
    // The panel's centre is now (200, 100) in its own frame. Adding the anchored (5, 0) and taking
    // off half the child's size, 20, gives (185, 80).
    ExpectNear(child->rectInParent(), {185, 80, 40, 40}, 1e-4f, "child still at the panel's centre");
    ExpectNear(child->anchoredPosition(), {5, 0}, 1e-4f, "anchored position kept");
}

TEST_F(RectLayout, MovingThroughTheTransformChangesTheAnchoredPosition) {
    RectTransform* child = RectTransform::Create(scene, "child", panel);
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0, 0});
    // The local position is measured from the panel's pivot, the anchored one from the anchor at
    // (-200, -100), so (-150, -60) reads as (50, 40).
    child->SetLocalPosition({-150, -60, 3});
    ExpectNear(child->anchoredPosition(), {50, 40}, 1e-4f, "read from the local position");
    // A resize places the child again from its anchored position. That must write only x and y, or
    // the depth of 3 set above would be lost.
    child->SetSizeDelta({10, 10});
    EXPECT_FLOAT_EQ(child->localPosition().z, 3.0f) << "layout keeps the depth";
    ExpectNear(child->anchoredPosition(), {50, 40}, 1e-4f, "a resize keeps it");
}

TEST_F(RectLayout, ReparentingKeepsTheWorldPlacementAndReadsAgainstTheNewParent) {
    RectTransform* other = RectTransform::Create(scene, "other");
    other->SetSizeDelta({100, 100});
    other->SetLocalPosition({300, 0, 0});
    RectTransform* child = RectTransform::Create(scene, "child", panel);
    child->SetSizeDelta({20, 20});
    // Taken before the move to the new parent, as the corners can't be read under the old one
    // afterwards.
    const auto before = child->GetWorldCorners();
    child->SetParent(other);
    const auto after = child->GetWorldCorners();
    for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i], 1e-4f, "corner");
    // The child's centre stays at the world's origin while the new parent's centre is at x = 300,
    // so the anchored position becomes -300 though nothing moved on screen.
    ExpectNear(child->anchoredPosition(), {-300, 0}, 1e-4f, "relative to the new parent's centre");
}

TEST(RectRoot, ACanvasRootSpansItsSizeFromTheOriginAndScalesItsChildrenInTheWorld) {
    Scene scene;
    RectTransform* canvas = RectTransform::CreateRoot(scene, "canvas", {800, 600});
    // The corners run clockwise from the lower left, and other tests index them by that order. A
    // canvas root starts at the origin, unlike the panel, which is centred on it.
    const auto corners = canvas->GetWorldCorners();
    ExpectNear(corners[0], {0, 0, 0}, 1e-4f, "lower-left");
    ExpectNear(corners[1], {0, 600, 0}, 1e-4f, "upper-left");
    ExpectNear(corners[2], {800, 600, 0}, 1e-4f, "upper-right");
    ExpectNear(corners[3], {800, 0, 0}, 1e-4f, "lower-right");

    RectTransform* button = RectTransform::Create(scene, "button", canvas);
    button->SetSizeDelta({100, 50});
    button->SetLocalScale({2, 2, 1});
    const auto b = button->GetWorldCorners();
    // The pivot is at the canvas's centre, (400, 300). The scale doubles 100 x 50 to 200 x 100
    // around it, giving (300, 250) to (500, 350).
    ExpectNear(b[0], {300, 250, 0}, 1e-4f, "scaled about the pivot at the canvas centre");
    ExpectNear(b[2], {500, 350, 0}, 1e-4f, "scaled upper-right");
}

TEST(RectRoot, OnlyObjectsMadeAsUiObjectsHaveARectTransform) {
    Scene scene;
    GameObject* plain = scene.CreateGameObject("plain");
    RectTransform* ui = RectTransform::Create(scene, "ui", &plain->transform());
    EXPECT_EQ(RectTransform::Of(*plain), nullptr);
    EXPECT_EQ(RectTransform::Of(ui->gameObject()), ui);
    // The RectTransform is the object's transform itself, not a second component beside it, so
    // both ways of reaching it must give the same address.
    EXPECT_EQ(&ui->gameObject().transform(), ui);
    // Under a plain transform a UI object is a root: its rectangle is its own size.
    ExpectNear(ui->rectInParent(), {-50, -50, 100, 100}, 1e-4f, "default size around the pivot");
}

}  // namespace
}  // namespace mobtown
