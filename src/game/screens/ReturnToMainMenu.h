// The way back from a finished round's boards to the main menu, one for every board: the cut-to
// cover comes down, an interstitial may show behind it, the board closes, the next round is
// prepared and the main menu opens with its enter.
#pragma once

namespace mobtown {

class BaseView;

/// When the next round is prepared: after the board has closed (the rank board, the progress
/// reward) or just before it closes (the death menu, the chest room). Both happen behind the cover.
enum class NewRoundAt { AfterClose, BeforeClose };

/// Starts the return for `board`. Without a cover in the scene (a sandbox, a test) the switch
/// happens at once; without a round controller the main menu opens on the round as it is.
void ReturnToMainMenu(BaseView& board, NewRoundAt newRound = NewRoundAt::AfterClose);

}  // namespace mobtown
