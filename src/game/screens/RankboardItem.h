// One row of the rank board: a crowd's place, name, level icon, body count and the experience its
// place pays, in the colour of its place; the player's row and dead crowds' rows told apart by
// their own looks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/AdvanceComponent.h"
#include "game/screens/GameResult.h"

namespace mobtown {

class Animation;
class Image;
class Text;
class ToggleActive;

class RankboardItem : public AdvanceComponent {
public:
    static constexpr std::string_view EnterAnimName = "RankboardItemEnter";
    /// The level icon and the reward of a dead crowd.
    static constexpr Color DeadGrey{0.55f, 0.57f, 0.6f, 1};

    Text* playerNameText = nullptr;
    Text* rewardCountText = nullptr;  ///< the experience the place pays
    Text* groupSizeText = nullptr;    ///< the body count
    Text* playerRankText = nullptr;
    Image* LevelIcon = nullptr;
    ToggleActive* isPlayerToggle = nullptr;
    ToggleActive* isDeadToggle = nullptr;
    /// Index 0 for places beyond 3, 1 to 3 for places 1 to 3, 4 for a dead crowd.
    std::array<Color, 5> rankColor{};
    /// What takes the row's colour.
    std::vector<Text*> needToSetColorText;
    std::vector<Image*> needToSetColorImg;
    /// Plays the clip "RankboardItemEnter".
    Animation* enterAnim = nullptr;

    /// Shows the entry at `rank` (1-based).
    void Show(const GameResult::PlayerInfo& playerInfo, int32_t rank);
    void Hide();
    void PlayAnim();
    /// Puts the entry clip back to its first pose.
    void ResetAnim();
    void SetRankInfoColor(Color color);

    bool WantsFrameUpdates() const override { return false; }
};

}  // namespace mobtown
