// The main menu's level badge: the player's rank icon, the experience bar and its "7/20" text,
// filled whenever the badge comes into view.
#pragma once

#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class Image;
class Slider;
class Text;

class MainMenuLevel : public AdvanceComponent {
public:
    WeakRef<Image> RankImage;
    WeakRef<Slider> EXProgress;
    WeakRef<Text> ProgressText;

    /// The medium icon of the player's level at its own size, the bar and the text; nothing
    /// without a level manager.
    void OnEnable() override;
    bool WantsFrameUpdates() const override { return false; }
};

}  // namespace mobtown
