// A screen's coin label: shows the balance, counts up towards it as flying coins land, and
// flashes for each landing coin.
#pragma once

#include <cstdint>

#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class RectTransform;

class GamePointUI : public AdvanceComponent {
public:
    /// Where flying coins land (the label's coin icon).
    RectTransform* gamePointRect = nullptr;
    /// The number the label shows now.
    int32_t currentPoint = 0;

    /// Shows the stored balance.
    virtual void UpdateShow();
    /// Shows `point` as plain decimal text.
    virtual void UpdateShow(int32_t point);
    /// Counts the label up by `deltaPoint` over `duration` seconds; a count-up already running
    /// keeps its start, raises its target and ends `duration` seconds from now.
    virtual void TweenToDelta(float deltaPoint, float duration);
    /// One flash on the label.
    virtual void Flashing();
};

}  // namespace mobtown
