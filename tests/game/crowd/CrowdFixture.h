// A headless scene with the crowd scenario for the crowd tests: fresh clock, seeded rules,
// a chosen quality tier, and helpers to place bodies where a test needs them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/scenarios/CrowdScenario.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Game.h"
#include "game/crowd/AgentPhysicsMountPoint.h"
#include "game/crowd/Looter.h"
#include "game/crowd/LooterAgent.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/data/QualityManager.h"
#include "game/round/GameController.h"
#include "game/round/GameStatics.h"

namespace mobtown {

class CrowdFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        ResetGameStatics(7);
        QualityManager::SetCurrentQuality(Quality::High);
        scene = std::make_unique<Scene>();
        crowd = std::make_unique<CrowdScenario>(*scene);
    }
    void TearDown() override {
        crowd.reset();
        scene.reset();
        ResetGameStatics();
    }

    /// A fresh scene, for tests that walk a table of cases.
    void Restart() {
        TearDown();
        SetUp();
    }
    /// A group standing where its start formation settled (simulation on, state Ready).
    LooterBellWether& Group(int groupID, Vec3 position, int members) {
        LooterBellWether& g = crowd->AddGroup(groupID, position, members);
        manager().StartSimulate();
        return g;
    }
    /// Lets the start formations settle (0.2 s) in the Ready state.
    void Settle() { crowd->RunFrames(8); }
    /// Starts the groups' controllers (their bodies become dynamic) without steering them.
    void Play(LooterBellWether& g) { g.controller->StartPlay(); }

    LooterManager& manager() { return crowd->manager(); }
    std::vector<LooterAgent*>& members(const LooterBellWether& g) {
        return manager().FollowerAgents[g.GroupID];
    }
    static void Place(LooterAgent* m, Vec3 p) { m->physicsHost->transform().SetPosition(p); }
    static void Place(LooterBellWether& g, Vec3 p) { g.transform().SetPosition(p); }
    static Vec3 At(LooterAgent* m) { return m->transform().position(); }

    std::unique_ptr<Scene> scene;
    std::unique_ptr<CrowdScenario> crowd;
};

}  // namespace mobtown
