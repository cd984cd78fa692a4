#include "game/ui/GamePointUI.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/GamePoint.h"

namespace mobtown {

void GamePointUI::UpdateShow() { UpdateShow(GamePoint::Point()); }

void GamePointUI::UpdateShow(int32_t point) {
    currentPoint = point;
    if (!PointText) return;
    // Written in place: a count-up rewrites the label every frame without allocating.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, point).ptr;
    PointText->text.assign(digits, end);
}

void GamePointUI::TweenToDelta(float deltaPoint, float seconds) {
    if (!isTween) {
        isTween = true;
        startPoint = float(currentPoint);
        targetPoint = float(currentPoint) + deltaPoint;
        timer = 0;
        duration = seconds;
        return;
    }
    targetPoint += deltaPoint;
    duration = timer + seconds;
}

void GamePointUI::Flashing() {
    PointUIFlashing* flash = flashPool.GetInstance();
    if (!flash) flash = MakeFlash();
    if (flash) flash->host = this;
}

// All made flashes are on together before they go back, so the scene's lists of running
// components have grown to hold them all at once, as they will when the coins land close together.
void GamePointUI::PrepareFlashes(int count) {
    if (flashesMade_ >= count) return;
    const size_t idle = flashPool.pool.size();
    std::vector<PointUIFlashing*> made;
    while (flashesMade_ < count) {
        PointUIFlashing* flash = MakeFlash();
        if (!flash) break;
        made.push_back(flash);
    }
    for (size_t i = 0; i < idle; ++i)
        if (PointUIFlashing* flash = flashPool.GetInstance()) made.push_back(flash);
    for (PointUIFlashing* flash : made) RecycleAnim(flash);
}

PointUIFlashing* GamePointUI::MakeFlash() {
    Transform& under = gamePointRect ? static_cast<Transform&>(*gamePointRect) : *mTransform();
    PointUIFlashing* flash = flashTemplate.Build<PointUIFlashing>(under);
    if (!flash) return nullptr;
    ++flashesMade_;
    flash->host = this;
    return flash;
}

void GamePointUI::RecycleAnim(PointUIFlashing* anim) {
    if (!anim || anim->isRecycled) return;
    anim->isRecycled = true;
    flashPool.AddInstance(anim);
}

void GamePointUI::OnEnable() {
    isTween = false;
    UpdateShow();
}

// Two guards keep the count honest while coins land at uneven times. A landing stretches the
// running count-up, which would pull the lerp back below what is shown: the label holds instead
// of counting down. And a count-up that ends before the last coin has landed shows its own
// target, not the balance (which holds every coin's share already): the label would jump to the
// full amount and count on past it. The last count-up ends on the stored balance, so rounding of
// the shares never leaves the label off.
void GamePointUI::LateUpdate() {
    if (!isTween) return;
    timer += float(Time::deltaTime());
    if (timer >= duration) {
        isTween = false;
        const int32_t balance = GamePoint::Point();
        if (targetPoint + 0.5f >= float(balance))
            UpdateShow(balance);
        else
            UpdateShow(std::max(currentPoint, RoundToInt(targetPoint)));
        return;
    }
    UpdateShow(std::max(currentPoint, RoundToInt(Lerp(startPoint, targetPoint, timer / duration))));
}

}  // namespace mobtown
