// The board that slides in over the HUD to announce each achievement reached during the round:
// the reward's model (a skin or a bag) and the achievement's text. Achievements wait in a queue
// and are shown in turn; the board runs beside the kill board, independently of it. The
// template's clips call OnEnterAnimEnd and OnExitAnimEnd at their ends.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class Animation;
class GameMenu;
class Text;
class ToggleActive;
class UIBagModel;
class UISkinModel;
struct AchievementData;

class AchievementEventBoard : public AdvanceComponent {
public:
    static constexpr std::string_view EnterAnimName = "AchievementBoardEnter";
    static constexpr std::string_view ExitAnimName = "AchievementBoardExit";
    /// Seconds an achievement stays on show when other events wait, and when none does.
    static constexpr float kShortHold = 2;
    static constexpr float kLongHold = 3;

    WeakRef<GameMenu> host;
    WeakRef<Animation> Anim;
    /// On: the skin model shows; off: the bag model.
    WeakRef<ToggleActive> modelToggle;
    WeakRef<UISkinModel> skinModel;
    WeakRef<UIBagModel> bagModel;
    WeakRef<Text> achievementContent;

    AchievementEventBoard();
    ~AchievementEventBoard() override;

    /// A new round: the queue emptied, the board out of sight.
    void Init();
    /// Queues achievement `id` (repeats are not checked).
    void AddAchievementEvent(int32_t id);
    bool Idle() const { return idle; }
    bool HasEventWait() const { return !pool.empty(); }
    void OnEnterAnimEnd();
    void OnExitAnimEnd();

    void LateUpdate() override;

private:
    void ShowAchievement(int32_t id);

    std::deque<int32_t> pool;
    bool idle = true;
    bool keepShow = false;
    float keepTimer = 0;
    std::unique_ptr<AchievementData> records_;  // the achievement list, read on first need
};

}  // namespace mobtown
