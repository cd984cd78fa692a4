// Stealable objects: what a touch does outside the crowds' rules.
#include <gtest/gtest.h>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Game.h"
#include "game/round/GameStatics.h"
#include "game/world/Stolenable.h"

namespace mobtown {
namespace {

// Only the crowd manager steps the physics, so nothing touches a stealable without one unless
// our own code calls the touch: a bug that stops a checked build, and elsewhere changes nothing.
TEST(Stolenable, ATouchInASceneWithoutACrowdManagerIsABugOfOurs) {
    ResetGameStatics();
    Game::SetState(GameState::Running);
    {
        Scene scene;
        auto* car = scene.CreateGameObject("Car")->AddComponent<Stolenable>();
        auto* passer = scene.CreateGameObject("Passer")->AddComponent<BoxCollider>();
        if constexpr (kChecksAreFatal) {
            EXPECT_DEATH(car->OnTriggerEnter(*passer), "Car was touched in a scene without a crowd manager");
        } else {
            LogCapture log;
            car->OnTriggerEnter(*passer);
            EXPECT_TRUE(log.Contains("Car was touched in a scene without a crowd manager")) << log.Text();
            EXPECT_FALSE(car->beStolen());
        }
    }
    ResetGameStatics();
}

}  // namespace
}  // namespace mobtown
