#include "game/platform/AudioManager.h"

#include "game/core/Game.h"
#include "game/core/GroupChange.h"
#include "game/core/Messenger.h"

namespace mobtown {
namespace {

struct Listener {
    // The player's crowd grows audibly: every new member while the round runs, and members won
    // from other crowds, each at most once per its own sound interval.
    void OnGroupSizeChange(const GroupChange& change) {
        if (change.groupID != 0) return;
        if ((change.kind == GroupChangeKind::Grown && Game::IsRunning()) ||
            (change.kind == GroupChangeKind::Converted && change.growSoundDue))
            AudioManager::PlaySound(SoundType::GroupGrow);
    }
};

Listener listener;

}  // namespace

void AudioManager::StartListening() {
    StopListening();
    Messenger::AddListener(MsgType::GroupSizeChange, &listener, &Listener::OnGroupSizeChange);
}

void AudioManager::StopListening() {
    Messenger::RemoveListener(MsgType::GroupSizeChange, &listener, &Listener::OnGroupSizeChange);
}

}  // namespace mobtown
