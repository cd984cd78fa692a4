// A screen's coin burst: coins fly on curved paths from a button to the coin label, one after
// another, each running its callbacks as it lands. The coins are pooled under the burst, so a
// payment allocates nothing once a burst of its size has flown.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"
#include "game/foundation/EasyPool.h"
#include "game/ui/PointItemAnim.h"
#include "game/ui/UIItemTemplate.h"

namespace mobtown {

class GamePointUI;
class RectTransform;

class GamePointGainAnim : public AdvanceComponent {
public:
    using Callback = std::function<void()>;
    static constexpr std::string_view GamePointItemPath = "UI/Item/GamePointItem";

    /// Coins that have landed, waiting to fly again.
    EasyPool<PointItemAnim> pointPool;
    /// The label the coins of FlyCoinsToLabel count into.
    WeakRef<GamePointUI> payee;

    /// Launches `pointCount` coins from `startPos` to `endPos` (this burst's own coordinates) and
    /// returns the seconds until the last has landed; 0, launching nothing, for no coins.
    /// `onItemComplete` runs as each coin lands, `onAnimComplete` as the last one does. Each
    /// coin bulges `baseHeight` +-20 to alternate sides at `middleRate` of the way, leaves 50 to
    /// 80 ms after the one before, and flies 400 / spin (260..400 deg/s) x `timeRate` seconds.
    /// Without the coin template (logged once) every coin lands at once and 0 is returned.
    virtual float Run(Vec3 startPos, Vec3 endPos, int pointCount, const Callback& onItemComplete,
                      const Callback& onAnimComplete, float timeRate, float middleRate, float baseHeight);
    /// Takes a coin back into the pool; a coin already back is left alone.
    void RecyclePoint(PointItemAnim* point);

private:
    PointItemAnim* TakeCoin();

    UIItemTemplate pointTemplate{std::string(GamePointItemPath)};
};

/// How a screen pays coins it has already added to the balance: `coinCount` coins fly from
/// `from` to `label`'s coin icon, each counting up its share of `amount` over 0.5 s with a
/// flash. Returns the seconds until the last coin has landed.
float FlyCoinsToLabel(GamePointGainAnim& burst, const RectTransform& from, GamePointUI& label, int32_t amount,
                      int coinCount, float timeRate, float middleRate, float baseHeight);

}  // namespace mobtown
