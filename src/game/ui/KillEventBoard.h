// The board that slides in over the HUD to announce each crowd the player eliminates: the
// eliminated crowd's name and skin, and a stamp. Kills wait in a queue; each crowd is announced
// at most once per round. The board cycles idle, entering, holding, exiting, idle; the template's
// clips call OnEnterAnimEnd and OnExitAnimEnd at their ends.
#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class Animation;
class GameMenu;
class LooterBellWether;
class Text;
class UISkinModel;

class KillEventBoard : public AdvanceComponent {
public:
    static constexpr std::string_view EnterAnimName = "KillBoardEnter";
    static constexpr std::string_view ExitAnimName = "KillBoardExit";
    static constexpr std::string_view KillAnimName = "KillAnim";

    /// The HUD, set when it first starts; it tells whether any board has events waiting.
    WeakRef<GameMenu> host;
    WeakRef<Animation> Anim;
    /// The stamp's clip player.
    WeakRef<Animation> KillAnim;
    WeakRef<Text> KilledNameText;
    WeakRef<UISkinModel> skinModel;
    /// Seconds a kill stays on show when nothing else waits, and when something does.
    float maxIdleTime = 2;
    float minIdleTime = 1;

    /// A new round: the queues and the announced crowds forgotten, the board out of sight.
    void Init();
    /// Queues the elimination of `killed`; dropped when that crowd was announced already.
    void AddKillEvent(LooterBellWether* killer, LooterBellWether* killed);
    bool Idle() const { return idle; }
    bool HasEventWait() const { return !killeds.empty(); }
    /// The board is in: it holds, and the stamp plays.
    void OnEnterAnimEnd();
    /// The board is out: the next kill may come in.
    void OnExitAnimEnd();

    /// Seconds the kill on show has been held (after its entry), while it holds.
    float KeepTimer() const { return keepShow ? keepTimer : 0; }
    bool KeepShow() const { return keepShow; }

    void LateUpdate() override;

private:
    std::deque<WeakRef<LooterBellWether>> killers, killeds;
    std::vector<int> groupIDs;  // the crowds whose kill was told of, once each
    bool idle = true;
    bool keepShow = false;
    float keepTimer = 0;
};

}  // namespace mobtown
