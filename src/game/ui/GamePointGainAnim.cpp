/*
 * Launches a burst of coins on bent paths and makes a label count up as they land. FlyCoinsToLabel
 * converts both ends into the burst's rectangle, sets the payee and calls Run, which gives each
 * coin from TakeCoin its path, timing and callbacks. The payee belongs to the burst and is looked
 * up at each landing, so one burst serves one label at a time.
 */
#include "game/ui/GamePointGainAnim.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GamePointUI.h"
#include "game/ui/UIManager.h"

namespace mobtown {

float GamePointGainAnim::Run(Vec3 startPos, Vec3 endPos, int pointCount, const Callback& onItemComplete,
                             const Callback& onAnimComplete, float timeRate, float middleRate,
                             float baseHeight) {
    const Vec3 path = endPos - startPos;
    const float distance = path.Length();
    // Equal ends have no direction; the fixed one avoids a division by zero and still lets the
    // coins part along x.
    const Vec3 dir = distance > 0 ? path * (1 / distance) : Vec3{0, 1, 0};
    // Turned by -90 and +90 degrees about the axis out of the screen.
    const Vec3 left{dir.y, -dir.x, 0}, right{-dir.y, dir.x, 0};
    if (pointCount <= 0) return 0;

    // Heights, spins and delays only look: they draw from the looks' generator.
    Random& looks = Random::Looks();
    float sum = 0, last = 0;
    for (int i = 0; i < pointCount; ++i) {
        PointItemAnim* coin = TakeCoin();
        const bool isLast = i == pointCount - 1;
        if (!coin) {
            // No coin to show: its share lands at once.
            if (onItemComplete) onItemComplete();
            if (isLast && onAnimComplete) onAnimComplete();
            // The delay sum is left alone, so a coin that could not be built makes no gap between
            // launches.
            continue;
        }
        coin->startPos = startPos;
        coin->endPos = endPos;
        const float height = looks.Range(baseHeight - 20, baseHeight + 20);
        const Vec3 side = i % 2 == 0 ? left : right;
        // From {0, 0} to {300, 0} with a middleRate of 0.5 and a height of 100, the first coin
        // bends through {150, -100} and the second through {150, 100}.
        coin->middlePos = startPos + dir * (distance * middleRate) + side * height;
        coin->rotateSpeed = looks.Range(260.0f, 400.0f);
        coin->rotateSign = looks.Range(0, 2) == 0 ? 1 : -1;
        // The gaps add up: the third coin leaves 0.15 to 0.24 s after the call.
        sum += looks.Range(0.05f, 0.08f);
        coin->delay = sum;
        // At a timeRate of 1, a spin of 400 flies for 1 s and a spin of 260 for about 1.54 s.
        coin->duration = 400 / coin->rotateSpeed * timeRate;
        // Flight times differ, so an earlier coin can land after the last one launched; hence the
        // maximum.
        last = std::max(last, coin->delay + coin->duration);
        coin->Play();
        if (onItemComplete) coin->OnComplete.push_back(onItemComplete);
        if (isLast && onAnimComplete) coin->OnComplete.push_back(onAnimComplete);
    }
    return last;
}

PointItemAnim* GamePointGainAnim::TakeCoin() {
    if (PointItemAnim* coin = pointPool.GetInstance()) return coin;
    PointItemAnim* coin = pointTemplate.Build<PointItemAnim>(*mTransform());
    if (coin) coin->host = this;
    return coin;
}

void GamePointGainAnim::RecyclePoint(PointItemAnim* point) {
    // A coin pooled twice could be handed out for two flights at once.
    if (!point || point->isRecycled) return;
    point->isRecycled = true;
    pointPool.AddInstance(point);
}

float FlyCoinsToLabel(GamePointGainAnim& burst, const RectTransform& from, GamePointUI& label, int32_t amount,
                      int coinCount, float timeRate, float middleRate, float baseHeight) {
    const RectTransform* burstRect = burst.mRectTransform();
    const RectTransform* to = label.gamePointRect ? label.gamePointRect : label.mRectTransform();
    Vec2 start, end;
    if (const UIManager* ui = UIManager::Instance(); ui && burstRect && to) {
        start = ui->GetRectAnchoredPos(from, *burstRect);
        end = ui->GetRectAnchoredPos(*to, *burstRect);
    }
    // The share stays fractional: 50 over 20 coins is 2.5 each, and the label does the rounding.
    const float share = coinCount > 0 ? float(amount) / float(coinCount) : 0;
    // The payee and the flashes must be ready before Run, which calls the landing callback itself
    // when a coin cannot be built.
    burst.payee = &label;
    label.PrepareFlashes(coinCount);
    // The callback holds what fits in a function's own small buffer (a pointer and a number), so
    // handing it to every coin copies without allocating. The burst outlives its coins.
    GamePointGainAnim* owner = &burst;
    return burst.Run(
        {start.x, start.y, 0}, {end.x, end.y, 0}, coinCount,
        [owner, share] {
            // A label destroyed while coins are in the air is skipped.
            if (GamePointUI* l = owner->payee.Get()) {
                l->TweenToDelta(share, 0.5f);
                l->Flashing();
            }
        },
        {}, timeRate, middleRate, baseHeight);
}

}  // namespace mobtown
