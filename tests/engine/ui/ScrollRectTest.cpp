// The scroll list: the content follows the finger, glides on after a flick and slows down, stays
// in its bounds or springs back to them, and with pages settles on a page: the one it started
// from unless the drag went past the threshold, and never more than one page per drag.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"

namespace mobtown {
namespace {

constexpr Vec2 kCentre{270, 480};

// Hears the drags of the list's object, as a pager of the game would.
struct DragListener : Component, DragHandler {
    int begins = 0, ends = 0;
    void OnBeginDrag(const PointerEventData&) override { ++begins; }
    void OnEndDrag(const PointerEventData&) override { ++ends; }
};

// A 400 x 200 viewport at the centre over a 1200-wide strip: 800 units to scroll sideways.
struct ScrollFixture : ::testing::Test {
    UiScene ui;
    Canvas* canvas = Canvas::Create(ui.scene, "Canvas");
    Image* viewport = ui.Element(&canvas->transform(), "Viewport", {0, 0}, {400, 200});
    ScrollRect* list = viewport->gameObject().AddComponent<ScrollRect>();
    RectTransform* strip = RectTransform::Create(ui.scene, "Strip", &viewport->transform());

    ScrollFixture() {
        strip->SetAnchorMin({0, 1});
        strip->SetAnchorMax({0, 1});
        strip->SetPivot({0, 1});
        strip->SetSizeDelta({1200, 200});
        strip->SetAnchoredPosition({0, 0});
        list->content.Reset(strip);
        list->vertical = false;
        Time::Reset();
    }

    // One frame: the UI's events, then the scene's frame (the list moves in its late update).
    void Frame() {
        ui.Step();
        ui.scene.RunFrame(Time::kHeadlessDelta);
    }
    // Down at the centre, `dx` more each frame for `frames` frames, then up where it is.
    void Drag(float dx, int frames) {
        Vec2 at = kCentre;
        ui.Down(at);
        Frame();
        for (int i = 0; i < frames; ++i) {
            at.x += dx;
            ui.Move(at);
            Frame();
        }
        ui.Up(at);
        Frame();
    }
    void Settle(float seconds = 2) {
        for (int i = 0; i < int(seconds * 30); ++i) Frame();
    }
    float x() const { return strip->anchoredPosition().x; }
};

TEST_F(ScrollFixture, TheStripFollowsTheFingerAndAClampedListStopsAtItsEnds) {
    list->movementType = MovementType::Clamped;
    list->inertia = false;
    ui.Down(kCentre);
    Frame();
    ui.Move(kCentre + Vec2{-150, 30});
    Frame();
    EXPECT_FLOAT_EQ(x(), -150) << "the whole way from the press, sideways only";
    EXPECT_FLOAT_EQ(strip->anchoredPosition().y, 0);
    EXPECT_NEAR(list->normalizedPosition().x, 150.0f / 800, 1e-5f);
    ui.Move(kCentre + Vec2{-2000, 0});
    Frame();
    EXPECT_FLOAT_EQ(x(), -800) << "held at the right end";
    ui.Up(kCentre + Vec2{-2000, 0});
    Frame();
    Drag(+100, 10);
    EXPECT_FLOAT_EQ(x(), 0) << "and at the left end";
}

TEST_F(ScrollFixture, AFlickGlidesOnSlowingDownAndInertiaOffStopsAtOnce) {
    list->movementType = MovementType::Clamped;
    Drag(-30, 4);
    const float released = x();
    std::vector<float> steps;
    for (int i = 0; i < 10; ++i) {
        const float before = x();
        Frame();
        steps.push_back(before - x());
    }
    EXPECT_GT(steps.front(), 10) << "it goes on the way it was flicked";
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_LE(steps[i], steps[i - 1]) << "slowing down, frame " << i;
    Settle(5);
    EXPECT_EQ(list->velocity().x, 0) << "and comes to rest";
    EXPECT_LT(x(), released - 100);
    EXPECT_GE(x(), -800);

    list->inertia = false;
    list->SetNormalizedPosition({0, 0});
    Drag(-30, 4);
    const float stopped = x();
    Settle(1);
    EXPECT_FLOAT_EQ(x(), stopped);
}

TEST_F(ScrollFixture, AnElasticListStretchesPastAnEndLessThanTheFingerAndSpringsBack) {
    list->movementType = MovementType::Elastic;
    ui.Down(kCentre);
    Frame();
    ui.Move(kCentre + Vec2{200, 0});
    Frame();
    EXPECT_GT(x(), 20);
    EXPECT_LT(x(), 200) << "stretched, but less than the finger went";
    ui.Up(kCentre + Vec2{200, 0});
    Frame();
    Settle(1);
    EXPECT_FLOAT_EQ(x(), 0) << "back at the left end";
    EXPECT_EQ(list->velocity().x, 0);
}

TEST_F(ScrollFixture, PagesTurnPastTheThresholdAndAtMostOnePageAtATime) {
    // Three pages: a page is half the position, 400 units of the strip.
    list->pageCount = 3;
    list->moveThreshold = 0.3f;
    auto* pager = viewport->gameObject().AddComponent<DragListener>();
    std::vector<int> told;
    list->onPageChanged = [&](int page) { told.push_back(page); };
    const struct {
        int from;
        float drag;  // units the finger moves, left negative
        int page;
    } cases[] = {
        {1, -48, 1},    // ends at 0.56: 0.06 short of the 0.15 a turn needs
        {1, -96, 1},    // 0.62: still short
        {1, -160, 2},   // 0.70: the next page
        {1, 96, 1},     //
        {1, 160, 0},    // back a page
        {1, -3000, 2},  // far past two pages: one page
        {0, -3000, 1},  //
        {2, 3000, 1},   //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drag);
        list->SetPage(c.from, false);
        told.clear();
        Drag(c.drag / 8, 8);
        Settle(1);
        EXPECT_EQ(list->page(), c.page);
        EXPECT_NEAR(list->normalizedPosition().x, 0.5f * float(c.page), 1e-4f) << "settled on the page";
        EXPECT_EQ(told, c.page == c.from ? std::vector<int>{} : std::vector<int>{c.page});
    }
    EXPECT_EQ(pager->begins, int(std::size(cases))) << "the pager on the same object hears every drag";
    EXPECT_EQ(pager->ends, pager->begins);

    list->SetPage(5, false);
    EXPECT_EQ(list->page(), 2);
    EXPECT_FLOAT_EQ(x(), -800);
}

}  // namespace
}  // namespace mobtown
