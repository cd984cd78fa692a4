// The level-up pop-up the main menu opens after a round that raised the player's level: the new
// rank's large icon, its line and title, a fanfare. As it closes, the player's crowd gains the
// member the round's set-up held back while the level-up was still to be shown.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/ui/PanelAnimView.h"

namespace mobtown {

class Image;
class Selectable;
class Text;

class RankUpgradePop : public PanelAnimView {
public:
    WeakRef<Image> RankIcon;
    /// The level's line, a line break, and its title in capitals.
    WeakRef<Text> RankInfoText;
    /// The button that closes the pop-up; it has the focus while the pop-up waits.
    WeakRef<Selectable> OkButton;
    /// Run once after the pop-up has closed, then forgotten; the opener sets it.
    std::function<void()> nextAction;

    /// "NEW RANK" line and "GOLD LOOTER" title for a line and title of the level table.
    static std::string InfoText(std::string_view suffix, std::string_view title);

    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override;
    /// The hide clip starts: one member joins the player's crowd with its join effect.
    void OnQuitStart() override;
    /// The hide clip ended: the pop-up closes, then nextAction runs.
    void OnHideAnimEnd() override;
};

}  // namespace mobtown
