// A headless scene for the controller tests: fresh clock and input, the crowd scenario (the
// player's leader carries Player, computers carry a plain controller unless a test asks for
// Computer), and a finger on the stick.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/scenarios/CrowdScenario.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Game.h"
#include "game/crowd/AgentPhysicsMountPoint.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/QualityManager.h"
#include "game/opponents/Computer.h"
#include "game/round/GameStatics.h"

namespace mobtown {

class ControllerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        ResetGameStatics(5);
        QualityManager::SetCurrentQuality(Quality::High);
        scene = std::make_unique<Scene>();
        scene->AddPreUpdateHook([] { Input::ReadFrame(); });
        crowd = std::make_unique<CrowdScenario>(*scene);
    }
    void TearDown() override {
        crowd.reset();
        scene.reset();
        Input::Reset();
        ResetGameStatics();
    }

    /// The player's group (facing the world's back) with `members`, settled, round running.
    Player& PlayerGroup(int members = 3, Vec3 at = {}) {
        LooterBellWether& g = crowd->AddGroup(0, at, members);
        crowd->manager().StartSimulate();
        crowd->RunFrames(8);
        Game::SetState(GameState::Running);
        return *g.gameObject().GetComponent<Player>();
    }
    Joystick& Stick() { return scene->Extension<Joystick>(); }
    /// A finger goes down (one frame: the stick's base jumps there) and, queued for the next
    /// frame, drags `offset` units.
    void Push(Vec2 offset) {
        Input::QueuePointerDown(kFinger);
        crowd->RunFrames(1);
        Input::QueuePointerMove(kFinger + offset);
        fingerDown = true;
    }
    void Release() {
        Input::QueuePointerUp(kFinger);
        fingerDown = false;
    }
    void Frames(int n) { crowd->RunFrames(n); }
    static float Heading(const Component& c) { return c.transform().rotation().YawDegrees(); }

    static constexpr Vec2 kFinger{270, 300};
    bool fingerDown = false;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<CrowdScenario> crowd;
};

}  // namespace mobtown
