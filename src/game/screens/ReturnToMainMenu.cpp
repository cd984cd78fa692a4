/*
 * Packs the whole switch from board to main menu into one callable, which the cover runs, or which
 * runs straight away when there is no cover. The main menu opens from the close's finish in both
 * modes; newRound only moves the making of the round to before or after the close.
 */
#include "game/screens/ReturnToMainMenu.h"

#include "engine/core/Object.h"
#include "game/core/RoundControl.h"
#include "game/platform/AdsController.h"
#include "game/ui/BaseView.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIManager.h"

namespace mobtown {

namespace {
void CreateNewGame() {
    if (RoundControl* round = RoundControl::Current()) round->CreateNewGame();
}

void OpenMainMenu() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::MainMenu);
}
}  // namespace

void ReturnToMainMenu(BaseView& board, NewRoundAt newRound) {
    // The callable may run well after this call returns, so it holds the board weakly; if the
    // board has gone by then, no round is made and no menu opens.
    WeakRef<BaseView> view(&board);
    auto atCover = [view, newRound] {
        if (AdsController* ads = AdsController::Instance()) ads->PlayInterstitial();
        BaseView* closing = view.Get();
        if (!closing) return;
        if (newRound == NewRoundAt::BeforeClose) {
            CreateNewGame();
            closing->CloseUI(OpenMainMenu);
        } else {
            closing->CloseUI([] {
                CreateNewGame();
                OpenMainMenu();
            });
        }
    };
    // The cover's sequence runs on the cover, so the board may close under it.
    if (UIEffect* effect = UIEffect::Instance())
        effect->CutToThen(std::move(atCover));
    else
        atCover();
}

}  // namespace mobtown
