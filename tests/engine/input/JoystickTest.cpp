// The on-screen joystick, driven by synthetic pointer and key events through a headless scene.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "support/Expect.h"

namespace mobtown {
namespace {

using testing::ExpectNear;

class JoystickTest : public ::testing::Test {
protected:
    JoystickTest() {
        Input::Reset();
        scene_.AddPreUpdateHook([] { Input::ReadFrame(); });  // as the app does, before the stick
        stick_ = &scene_.Extension<Joystick>();
    }
    ~JoystickTest() override { Input::Reset(); }

    void Frame() { scene_.RunFrame(Time::kHeadlessDelta); }
    void Press(Vec2 p) {
        Input::QueuePointerDown(p);
        Frame();
    }
    void DragTo(Vec2 p) {
        Input::QueuePointerMove(p);
        Frame();
    }
    void Release(Vec2 p) {
        Input::QueuePointerUp(p);
        Frame();
    }
    void Hold(const std::vector<Key>& keys) {
        for (Key k : keys) Input::QueueKey(k, true);
        Frame();
    }

    Scene scene_;
    Joystick* stick_ = nullptr;
};

// Movement stays on the ground plane: x and z as expected, y exactly zero.
void ExpectOnGround(Vec3 actual, Vec3 expected) {
    ExpectNear(actual, expected, 1e-5f);
    EXPECT_FLOAT_EQ(actual.y, 0.0f);
}

TEST_F(JoystickTest, EachAxisIsTheOffsetFromTheBaseOverTheMovementRange) {
    struct Case {
        Vec2 offset;
        Vec3 movement;
    };
    const Case cases[] = {
        {{25, 0}, {0.5f, 0, 0}},
        {{0, -50}, {0, 0, -1}},
        {{30, 40}, {0.6f, 0, 0.8f}},    // exactly at the range: no clamping yet
        {{-10, 20}, {-0.2f, 0, 0.4f}},  // the screen's up is the vertical axis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        Press({300, 400});
        DragTo(Vec2{300, 400} + c.offset);
        ExpectOnGround(stick_->Movement(), c.movement);
        Release(Vec2{300, 400} + c.offset);
    }
}

TEST_F(JoystickTest, TheBaseJumpsToWhereTheFingerGoesDown) {
    stick_->SetRestPosition({100, 100});
    Press({420, 180});
    EXPECT_TRUE(stick_->Touching());
    EXPECT_FLOAT_EQ(stick_->BasePosition().x, 420);
    EXPECT_FLOAT_EQ(stick_->BasePosition().y, 180);
    ExpectOnGround(stick_->Movement(), {0, 0, 0});
}

TEST_F(JoystickTest, ADragBeyondTheRangePullsTheBaseAlongAndTheAxesStayClamped) {
    Press({100, 100});
    DragTo({200, 100});  // 100 units right: the base follows to 50 behind the finger
    EXPECT_FLOAT_EQ(stick_->BasePosition().x, 150);
    EXPECT_FLOAT_EQ(stick_->StickPosition().x, 200);
    ExpectOnGround(stick_->Movement(), {1, 0, 0});

    DragTo({150, 140});  // back over the moved base: the offset is now measured from it
    ExpectOnGround(stick_->Movement(), {0, 0, 0.8f});

    DragTo({-1000, -1000});  // far down-left: the pull keeps the offset's length at the range
    Vec3 m = stick_->Movement();
    EXPECT_NEAR(std::sqrt(m.x * m.x + m.z * m.z), 1.0f, 1e-5f);
    EXPECT_LT(m.x, -0.5f);
    EXPECT_LT(m.z, -0.5f);
    Vec2 offset = stick_->StickPosition() - stick_->BasePosition();
    EXPECT_NEAR(offset.Length(), Joystick::kDefaultMovementRange, 1e-3f);
}

TEST_F(JoystickTest, ReleaseReturnsBaseAndStickToRestAndZeroesTheAxes) {
    stick_->SetRestPosition({80, 90});
    Press({300, 300});
    DragTo({340, 330});
    Release({340, 330});
    EXPECT_FALSE(stick_->Touching());
    for (Vec2 p : {stick_->BasePosition(), stick_->StickPosition()}) {
        EXPECT_FLOAT_EQ(p.x, 80);
        EXPECT_FLOAT_EQ(p.y, 90);
    }
    ExpectOnGround(stick_->Movement(), {0, 0, 0});
}

TEST_F(JoystickTest, APressAndReleaseWithinOneFrameLeavesTheStickAtRest) {
    Input::QueuePointerDown({300, 300});
    Input::QueuePointerMove({340, 300});
    Input::QueuePointerUp({340, 300});
    Frame();
    EXPECT_FALSE(stick_->Touching());
    ExpectOnGround(stick_->Movement(), {0, 0, 0});
}

TEST_F(JoystickTest, StopInputZeroesTheMovementWhileTheFingerAndKeysAreStillHeld) {
    Press({300, 300});
    DragTo({330, 300});
    Hold({Key::W});
    stick_->StopInput();
    ExpectOnGround(stick_->Movement(), {0, 0, 0});

    DragTo({300, 350});  // still held, still ignored
    ExpectOnGround(stick_->Movement(), {0, 0, 0});
    Release({300, 350});
    Press({200, 200});  // a new touch while stopped is ignored too
    EXPECT_FALSE(stick_->Touching());
    ExpectOnGround(stick_->Movement(), {0, 0, 0});
}

TEST_F(JoystickTest, StartInputTakesTouchesAgain) {
    stick_->StopInput();
    stick_->StartInput();
    Press({200, 200});
    DragTo({200, 225});
    ExpectOnGround(stick_->Movement(), {0, 0, 0.5f});
}

TEST_F(JoystickTest, TouchesOutsideTheTouchAreaAreIgnored) {
    stick_->SetTouchArea({{0, 0}, {540, 480}});  // the lower half of the screen
    Press({270, 700});
    DragTo({300, 700});
    EXPECT_FALSE(stick_->Touching());
    ExpectOnGround(stick_->Movement(), {0, 0, 0});
}

TEST_F(JoystickTest, TheRangeIsInTheSticksOwnUnitsNotInScreenPixels) {
    stick_->SetPixelsPerUnit(2.0f);  // a HiDPI canvas: 50 units are 100 pixels
    Press({400, 400});
    DragTo({450, 400});
    ExpectOnGround(stick_->Movement(), {0.5f, 0, 0});
}

TEST_F(JoystickTest, KeysFeedTheSameMovementWhenNoFingerIsOnTheStick) {
    struct Case {
        std::vector<Key> keys;
        Vec3 movement;
    };
    const Case cases[] = {
        {{Key::W}, {0, 0, 1}},
        {{Key::Down}, {0, 0, -1}},
        {{Key::D}, {1, 0, 0}},
        {{Key::A, Key::Up}, {-1, 0, 1}},
        {{Key::W, Key::S}, {0, 0, 0}},  // opposite keys cancel
        {{Key::Left, Key::Right, Key::S}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        Hold(c.keys);
        ExpectOnGround(stick_->Movement(), c.movement);
        for (Key k : c.keys) Input::QueueKey(k, false);
        Frame();
        ExpectOnGround(stick_->Movement(), {0, 0, 0});
    }
}

TEST_F(JoystickTest, AFingerOnTheStickWinsOverKeysAndTheControllerStick) {
    Hold({Key::A});
    Input::QueueStickAxes({0.0f, -0.9f});
    Press({300, 300});
    DragTo({300, 340});
    ExpectOnGround(stick_->Movement(), {0, 0, 0.8f});
    Release({300, 340});
    ExpectOnGround(stick_->Movement(), {-1, 0, 0});  // the key again
}

TEST_F(JoystickTest, TheControllerStickSteersOutsideASmallDeadZone) {
    struct Case {
        Vec2 axes;
        Vec3 movement;
    };
    const Case cases[] = {
        {{0.5f, 0.7f}, {0.5f, 0, 0.7f}},
        {{0.05f, -0.1f}, {0, 0, 0}},  // resting noise reads zero
        {{1.4f, -2.0f}, {1, 0, -1}},  // out-of-range readings are clamped
    };
    for (const Case& c : cases) {
        Input::QueueStickAxes(c.axes);
        Frame();
        ExpectOnGround(stick_->Movement(), c.movement);
    }
}

}  // namespace
}  // namespace mobtown
