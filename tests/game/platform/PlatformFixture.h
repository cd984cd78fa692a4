// A scene whose frames deliver the host's callbacks as the program's do, on a fresh game.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/Settings.h"
#include "game/platform/Platform.h"
#include "game/round/GameStatics.h"
#include "support/ScriptedHost.h"

namespace mobtown {

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        Settings::ResetForTests();
        Time::Reset();
        scene_ = std::make_unique<Scene>();
        scene_->AddPreUpdateHook([] { Platform::DeliverCallbacks(); });
    }
    void TearDown() override {
        scene_.reset();
        ResetGameStatics();
        Settings::ResetForTests();
        Time::Reset();
    }

    Scene& scene() { return *scene_; }
    /// A frame of `seconds` (a quarter second adds up without rounding).
    void Frame(float seconds = Time::kHeadlessDelta) { scene_->RunFrame(seconds); }
    /// Runs quarter-second frames until `seconds` of real time have passed since the start.
    void RunUntil(double seconds) {
        while (Time::realtimeSinceStartup() < seconds) Frame(0.25f);
    }

private:
    std::unique_ptr<Scene> scene_;
};

}  // namespace mobtown
