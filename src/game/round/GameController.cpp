#include "game/round/GameController.h"

#include "game/core/Game.h"
#include "game/core/Messenger.h"
#include "game/crowd/LooterBellWether.h"
#include "game/platform/AudioManager.h"
#include "game/platform/FlurryManager.h"

namespace mobtown {
namespace {

struct Listener {
    void OnKillComputer(LooterBellWether*, LooterBellWether*) {
        FlurryManager::Kill(GameController::GetStage());
    }
    // An elimination in the break after a time-out marks the group only: the round is over.
    void OnPlayerKilled(LooterBellWether* killer, LooterBellWether*) {
        if (Game::IsRunning()) GameController::GameOver(killer->PlayerName);
    }
};

Listener listener;

}  // namespace

void GameController::GameOver(const std::string& killerName) {
    lastKillerName_ = killerName;
    ++gameOverCount_;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->BGMVolumeMax();  // the round is over
        audio->PlaySound(SoundType::Dead);
    }
}

void GameController::StartListening() {
    StopListening();
    Messenger::AddListener(MsgType::KillComputer, &listener, &Listener::OnKillComputer);
    Messenger::AddListener(MsgType::PlayerKilled, &listener, &Listener::OnPlayerKilled);
}

void GameController::StopListening() {
    Messenger::RemoveListener(MsgType::KillComputer, &listener, &Listener::OnKillComputer);
    Messenger::RemoveListener(MsgType::PlayerKilled, &listener, &Listener::OnPlayerKilled);
}

}  // namespace mobtown
