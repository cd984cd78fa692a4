// A headless scene for the presentation tests: fresh clock, input and quality tier, the crowd
// scenario, and a camera that looks straight down at a chosen spot.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/scenarios/CrowdScenario.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/Game.h"
#include "game/core/Messenger.h"
#include "game/crowd/AgentPhysicsMountPoint.h"
#include "game/crowd/LooterAgent.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/data/QualityManager.h"
#include "game/round/GameStatics.h"
#include "support/TopDownCamera.h"

namespace mobtown {

class PresentationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        ResetGameStatics(11);
        QualityManager::SetCurrentQuality(Quality::High);
        scene = std::make_unique<Scene>();
        scene->AddPreUpdateHook([] { Input::ReadFrame(); });
    }
    void TearDown() override {
        crowd.reset();
        scene.reset();
        ResetGameStatics();
    }
    CrowdScenario& Crowd() {
        if (!crowd) crowd = std::make_unique<CrowdScenario>(*scene);
        return *crowd;
    }
    /// A camera 20 m above `spot`, looking straight down; it sees about 11 m around the spot.
    Camera* CameraAbove(Vec3 spot) { return testing::CameraAbove(*scene, spot); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->RunFrame(Time::kHeadlessDelta);
    }
    std::vector<LooterAgent*>& Members(const LooterBellWether& g) {
        return Crowd().manager().FollowerAgents[static_cast<size_t>(g.GroupID)];
    }

    std::unique_ptr<Scene> scene;
    std::unique_ptr<CrowdScenario> crowd;
};

}  // namespace mobtown
