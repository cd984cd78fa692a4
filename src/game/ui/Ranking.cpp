#include "game/ui/Ranking.h"

#include "game/core/Game.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/ui/RankItem.h"

namespace mobtown {

void Ranking::Rebuild() {
    rank_.clear();
    LooterManager* manager = LooterManager::Instance();
    if (!manager) return;
    if (rank_.capacity() < manager->BellWethers.size()) rank_.reserve(manager->BellWethers.size());
    // An insertion in list order: each crowd goes before the first one that is not larger, so of
    // equal crowds the later one stands higher (ten crowds: no sort buffer is worth it).
    for (LooterBellWether* leader : manager->BellWethers) {
        if (!leader || leader->hasKilled) continue;
        auto at = rank_.begin();
        while (at != rank_.end() && MySort((*at)->GroupSize(), leader->GroupSize())) ++at;
        rank_.insert(at, leader);
    }
}

void Ranking::LateUpdate() {
    if (!Game::IsRunning()) return;
    Rebuild();
    bool playerOnTop = false;
    for (size_t i = 0; i < topRank.size(); ++i) {
        RankItem* row = topRank[i].Get();
        if (i >= rank_.size()) {
            if (row) row->Hide();
            continue;
        }
        if (row) row->Show(*rank_[i], 0);
        playerOnTop = playerOnTop || rank_[i]->GroupID == 0;
    }
    if (RankItem* row = playerRank.Get()) {
        LooterBellWether* player = LooterManager::player();
        int place = 0;
        for (size_t i = 0; i < rank_.size(); ++i)
            if (rank_[i] == player) place = static_cast<int>(i) + 1;
        // An eliminated player has no place; the round is ending then.
        if (playerOnTop || place == 0)
            row->Hide();
        else
            row->Show(*player, place);
    }
    for (size_t i = 0; i < rank_.size(); ++i) {
        rank_[i]->SetIsFirst(i == 0);
        rank_[i]->realTimeRank = static_cast<int>(i) + 1;
    }
}

}  // namespace mobtown
