// A screen's coin label: shows the balance, counts up towards it as flying coins land, and
// flashes for each landing coin.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/foundation/AdvanceComponent.h"
#include "game/foundation/EasyPool.h"
#include "game/ui/PointUIFlashing.h"
#include "game/ui/UIItemTemplate.h"

namespace mobtown {

class RectTransform;
class Text;

class GamePointUI : public AdvanceComponent {
public:
    static constexpr std::string_view FlashingPath = "UI/Item/Flashing";

    /// Where flying coins land (the label's coin icon); flashes play there too.
    RectTransform* gamePointRect = nullptr;
    /// The number the label shows now.
    int32_t currentPoint = 0;
    /// The label's text; none shows nothing but still counts.
    Text* PointText = nullptr;
    /// Flashes that have played, waiting to play again.
    EasyPool<PointUIFlashing> flashPool;

    /// The count-up: from `startPoint` to `targetPoint` over `duration` seconds, `timer` in.
    float startPoint = 0, targetPoint = 0;
    bool isTween = false;
    float timer = 0, duration = 0;

    /// Shows the stored balance.
    virtual void UpdateShow();
    /// Shows `point` as plain decimal text.
    virtual void UpdateShow(int32_t point);
    /// Counts the label up by `deltaPoint` over `duration` seconds; a count-up already running
    /// keeps its start, raises its target and ends `duration` seconds from now.
    virtual void TweenToDelta(float deltaPoint, float duration);
    /// One flash on the label, from the pool or made from "UI/Item/Flashing" (a missing template
    /// is logged once and shows no flash).
    virtual void Flashing();
    /// Makes flashes until `count` exist, idle in the pool: a burst of `count` coins then never
    /// makes one mid-flight, however close together its coins land.
    void PrepareFlashes(int count);
    /// Takes a flash back into the pool; a flash already back is left alone.
    void RecycleAnim(PointUIFlashing* anim);

    /// A label coming on shows the stored balance and drops any count-up.
    void OnEnable() override;
    /// The count-up, after every update of the frame, so coins landing this frame count.
    void LateUpdate() override;

private:
    PointUIFlashing* MakeFlash();

    int flashesMade_ = 0;
    UIItemTemplate flashTemplate{std::string(FlashingPath)};
};

}  // namespace mobtown
