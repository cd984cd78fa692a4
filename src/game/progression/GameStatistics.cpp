#include "game/progression/GameStatistics.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/core/Messenger.h"
#include "game/crowd/GroupChange.h"
#include "game/crowd/LooterBellWether.h"

namespace mobtown {
namespace {

struct Listener {
    void OnGroupSizeChange(const GroupChange& change) {
        const LooterBellWether& group = *change.group;
        if (group.GroupID != 0) return;
        if (change.kind == GroupChangeKind::Grown && Game::IsRunning()) {
            GameStatistics::SetSingleRoundMaxSize(
                std::max(GameStatistics::SingleRoundMaxSize(), group.TotalSize()));
            GameStatistics::Convert();
        } else if (change.kind == GroupChangeKind::Converted) {
            if (change.other && change.other->IsAnimal()) GameStatistics::CollectAnimal();
            GameStatistics::ConvertOther();
        }
    }
    void OnKillComputer(LooterBellWether*, LooterBellWether*) { GameStatistics::KillComputer(); }
};

Listener listener;

}  // namespace

void GameStatistics::StartListening() {
    StopListening();
    Messenger::AddListener(MsgType::GroupSizeChange, &listener, &Listener::OnGroupSizeChange);
    Messenger::AddListener(MsgType::KillComputer, &listener, &Listener::OnKillComputer);
}

void GameStatistics::StopListening() {
    Messenger::RemoveListener(MsgType::GroupSizeChange, &listener, &Listener::OnGroupSizeChange);
    Messenger::RemoveListener(MsgType::KillComputer, &listener, &Listener::OnKillComputer);
}

}  // namespace mobtown
