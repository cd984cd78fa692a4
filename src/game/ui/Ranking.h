// The in-round ranking: the three largest living crowds and, when the player is not among them,
// the player's own place. It also keeps every living crowd's live place (`realTimeRank`) and the
// first-place marker (`IsFirst`), which the computer crowds' catch-up growth reads.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class LooterBellWether;
class RankItem;

class Ranking : public AdvanceComponent {
public:
    /// The rows of places 1 to 3, top first.
    std::array<WeakRef<RankItem>, 3> topRank;
    /// The player's row, shown while the player is not among the top three.
    WeakRef<RankItem> playerRank;

    /// Larger groups first; of equal groups the one listed later stands higher, as in the final
    /// ranking, so the player (listed first) loses every tie.
    static bool MySort(int sizeA, int sizeB) { return sizeA > sizeB; }

    /// The living crowds in their live order after the last refresh.
    const std::vector<LooterBellWether*>& rank() const { return rank_; }

    /// Every frame after all updates, while the round runs.
    void LateUpdate() override;

private:
    void Rebuild();
    std::vector<LooterBellWether*> rank_;  // kept for its capacity: the frame allocates nothing
};

}  // namespace mobtown
