/*
 * Connects the message listeners of the round, the statistics and the audio while this component
 * is enabled, and disconnects the same three when it is disabled.
 */
#include "game/round/GameListeners.h"

#include "game/platform/AudioManager.h"
#include "game/progression/GameStatistics.h"
#include "game/round/GameController.h"

namespace mobtown {

void GameListeners::OnEnable() {
    GameController::StartListening();
    GameStatistics::StartListening();
    AudioManager::StartListening();
}

void GameListeners::OnDisable() {
    GameController::StopListening();
    GameStatistics::StopListening();
    AudioManager::StopListening();
}

}  // namespace mobtown
