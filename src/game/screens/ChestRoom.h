// The chest room, where a full set of three keys opens chests after a round. The room itself (the
// chests, their rewards, the video for more keys) is not built yet: on entry it goes straight on
// to where it was told to lead, spending no key and paying nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/flow/SequenceScheduler.h"
#include "game/ui/BaseView.h"

namespace mobtown {

class ChestRoom : public BaseView {
public:
    /// Where the room leads when the player leaves it.
    enum class NextMenu : int32_t { GameOver = 0, TimeRunOut = 1, MainMenu = 2, ProgressReward = 3 };

    NextMenu nextMenu = NextMenu::GameOver;
    /// Carried to the death menu when the room leads there.
    std::string killerName;
    int32_t finalRank = 0;

    void NextToRankboard() { nextMenu = NextMenu::TimeRunOut; }
    void NextToDeadMenu(std::string killer, int32_t rank);
    void NextToMainMenu() { nextMenu = NextMenu::MainMenu; }
    void NextToProgressReward() { nextMenu = NextMenu::ProgressReward; }

    /// Leaves one frame after entering, so the opener's entry-finished action (which says where
    /// to lead) has run.
    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override;
    void Back(const std::any&, ViewFinish) override {}
    /// Leaves the room by nextMenu.
    void ToNextMenu();

    bool WantsFrameUpdates() const override { return false; }

private:
    Sequence LeaveNextFrame();
    bool leaving = false;
};

}  // namespace mobtown
