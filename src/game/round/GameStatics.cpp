#include "game/round/GameStatics.h"

#include "engine/core/Check.h"
#include "engine/core/Random.h"
#include "game/core/ABTest.h"
#include "game/core/Game.h"
#include "game/core/GameView.h"
#include "game/core/Messenger.h"
#include "game/core/RoundControl.h"
#include "game/crowd/LooterManager.h"
#include "game/data/DataManager.h"
#include "game/data/GlobelRef.h"
#include "game/data/QualityManager.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneInstances.h"
#include "game/platform/Platform.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/SkinMaterials.h"
#include "game/world/RoomField.h"

namespace mobtown {

void ResetGameStatics(uint64_t rulesSeed) {
    MOBTOWN_CHECK(SceneInstances::Live() == 0,
                  "a fresh game starts with {0} scene-wide instance(s) of the last game scene still set",
                  SceneInstances::Live());
    // The rules and the round.
    Random::Rules().Seed(rulesSeed);
    Random::Looks() = Random(Random::kLooksSeed);
    Game::SetState(GameState::Ready);
    RoundControl::SetCurrent(nullptr);
    Messenger::Reset();
    LooterManager::SetStepProbe({nullptr, nullptr});
    GlobelRef::SetRoundProgressSource({});
    GameView::SetSources(nullptr, nullptr);
    // What the round counted and reported.
    GameStatistics::GameRoundInit();
    GameStatistics::SetClock({});
    // The host bridge forgets its host, its queued callbacks and the view that asked for a video;
    // the gameplay group and the device's tier are asked of the host again (the program installs
    // the host and the bridge hands it on when the scene starts); the data sets are loaded again on first
    // use, and with them the materials made from the catalogues.
    Platform::Reset();
    ABTest::Reset();
    QualityManager::ResetForTests();
    DataManager::Unload();
    SkinMaterials::ForgetMade();
    GameUtility::ClearNumberCache();
    RoomField::RoomFieldIDCounter = 0;
}

}  // namespace mobtown
