#include "game/ui/GamePointUI.h"

#include "game/progression/GamePoint.h"

namespace mobtown {

// Not built yet: the label's text, count-up and flash come with the coins' own work.
void GamePointUI::UpdateShow() { UpdateShow(GamePoint::Point()); }
void GamePointUI::UpdateShow(int32_t point) { currentPoint = point; }
void GamePointUI::TweenToDelta(float, float) { UpdateShow(); }
void GamePointUI::Flashing() {}

}  // namespace mobtown
