// Drags: a held pointer that moves past the threshold drags the nearest drag handler and the press
// gives no click; objects destroyed in the middle of a press are let go of safely.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace mobtown {
namespace {

// A list that records what it is told, as "begin x,y", "drag dx,dy" and "end x,y".
struct DragProbe : Component, DragHandler {
    std::vector<std::string> calls;
    static std::string At(Vec2 v) { return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)); }
    void OnBeginDrag(const PointerEventData& e) override { calls.push_back("begin " + At(e.position)); }
    void OnDrag(const PointerEventData& e) override { calls.push_back("drag " + At(e.delta)); }
    void OnEndDrag(const PointerEventData& e) override { calls.push_back("end " + At(e.position)); }
};

// A 400 x 400 list at the screen's centre (270, 480) holding a 200 x 100 button at its middle.
struct DragFixture : ::testing::Test {
    UiScene ui;
    Canvas* canvas = Canvas::Create(ui.scene, "Canvas");
    Image* list = ui.Element(&canvas->transform(), "List", {0, 0}, {400, 400});
    DragProbe* probe = list->gameObject().AddComponent<DragProbe>();
    Button* button = ui.Element<Button>(&list->transform(), "Button", {0, 0}, {200, 100});
    int clicks = 0;
    void SetUp() override {
        button->onClick = [this] { ++clicks; };
    }
};

TEST_F(DragFixture, AMovePastTheThresholdDragsTheListInsteadOfClickingTheButton) {
    const struct {
        const char* name;
        std::vector<Vec2> moves;  // while held, one frame each, from (270, 480)
        int clicks;
        std::vector<std::string> calls;
    } cases[] = {
        {"a jitter under the threshold", {{274, 483}}, 1, {}},
        {"a drag", {{270, 500}, {270, 530}}, 0, {"begin 270,500", "drag 0,20", "drag 0,30", "end 270,530"}},
        {"dragged off the list", {{270, 800}}, 0, {"begin 270,800", "drag 0,320", "end 270,800"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        probe->calls.clear();
        ui.Down({270, 480});
        ui.Step();
        for (Vec2 at : c.moves) {
            ui.Move(at);
            ui.Step();
        }
        ui.Up(c.moves.back());
        ui.Step();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(probe->calls, c.calls);
    }
}

TEST_F(DragFixture, AButtonDestroyedWhileHeldIsLetGoOf) {
    ui.Down({270, 480});
    ui.Step();
    ui.scene.Destroy(&button->gameObject());
    ui.scene.FlushDestroyed();
    ui.Up({270, 480});
    ui.Step();  // reaches neither the deleted button nor a click
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.events->selected(), nullptr);
}

}  // namespace
}  // namespace mobtown
