// One row of the in-round ranking: a crowd's name and body count, its place where the row has a
// place text, and the parts that mark the player's own row.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class GameObject;
class LooterBellWether;
class Text;

class RankItem : public AdvanceComponent {
public:
    WeakRef<Text> playerNameText;
    WeakRef<Text> bodyCountText;
    /// May be absent: the top rows carry no place number.
    WeakRef<Text> rankText;
    /// Shown only on the player's row.
    std::vector<WeakRef<GameObject>> specialGOs;
    /// Shown only on the other crowds' rows.
    std::vector<WeakRef<GameObject>> normalGOs;

    /// Shows `bellWether`'s name and body count (members plus leader, 0 for a dead crowd) and,
    /// when the row has a place text, the place `rank` ("1st", "5th").
    void Show(const LooterBellWether& bellWether, int rank);
    void Hide();
    /// The player's look when `sp`, the other crowds' look otherwise.
    void ChangeShow(bool sp);

    bool WantsFrameUpdates() const override { return false; }
};

}  // namespace mobtown
