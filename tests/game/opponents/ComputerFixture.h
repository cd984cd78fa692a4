// A headless crowd scene for the computer behaviour: computer crowds under `Computer`, the
// player's crowd, stealables and walls placed where a test needs them; the round running.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/scenarios/CrowdScenario.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Settings.h"
#include "game/core/Game.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/data/QualityManager.h"
#include "game/opponents/Computer.h"
#include "game/round/GameStatics.h"

namespace mobtown {

class ComputerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Settings::ResetForTests();
        ResetGameStatics(13);
        QualityManager::SetCurrentQuality(Quality::High);
        scene = std::make_unique<Scene>();
        crowd = std::make_unique<CrowdScenario>(*scene);
        crowd->computersDecide = true;
    }
    void TearDown() override {
        crowd.reset();
        scene.reset();
        Settings::ResetForTests();
        ResetGameStatics();
    }
    /// A fresh scene, for tests that walk a table of cases.
    void Restart() {
        TearDown();
        SetUp();
    }

    /// A crowd (leader facing the world's back, -z) with `members` in start formation.
    LooterBellWether& Group(int groupID, Vec3 at, int members) {
        return crowd->AddGroup(groupID, at, members);
    }
    static Computer& ComputerOf(LooterBellWether& g) { return *g.gameObject().GetComponent<Computer>(); }
    /// A static wall tagged "Obstacle": a box of `size` centred at `at` on the ground.
    GameObject& Wall(Vec3 at, Vec3 size) {
        GameObject* go = scene->CreateGameObject("Wall");
        go->SetTag("Obstacle");
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetCenter({0, size.y * 0.5f, 0});
        return *go;
    }
    /// The formations settle (the physics sees every body where it stands), then the round runs.
    void Settle() {
        crowd->manager().StartSimulate();
        crowd->RunFrames(8);
        Game::SetState(GameState::Running);
    }
    void Frames(int n) { crowd->RunFrames(n); }

    std::unique_ptr<Scene> scene;
    std::unique_ptr<CrowdScenario> crowd;
};

}  // namespace mobtown
