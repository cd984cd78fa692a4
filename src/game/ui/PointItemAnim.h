// One flying coin of a coin burst: waits its delay, then flies from its start to its end on a
// quadratic curve, spinning and growing by the tuning's coin curves, runs its callbacks as it
// lands and goes back to its burst's pool. Positions are in the burst's own coordinates (z 0).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class GamePointGainAnim;
class Image;

class PointItemAnim : public AdvanceComponent {
public:
    /// Seconds before the coin shows; counts down.
    float delay = 0;
    /// Seconds of flight.
    float duration = 1;
    /// The curve's ends and its middle control point.
    Vec3 startPos, endPos, middlePos;
    /// +1 or -1: the spin's direction.
    int32_t rotateSign = 1;
    /// Peak spin, degrees per second; the spin of this frame.
    float rotateSpeed = 0, realRotateSpeed = 0;
    /// The burst the coin goes back to.
    WeakRef<GamePointGainAnim> host;
    /// The coin is idle in its burst's pool.
    bool isRecycled = false;
    /// The coin's picture; hidden during the delay. None: the coin flies unseen.
    Image* SeedImg = nullptr;
    /// Run as the coin lands; dropped when the coin is switched off before.
    std::vector<std::function<void()>> OnComplete;

    /// Starts the coin at `startPos`, hidden, unscaled, unturned; it shows once its delay is over.
    void Play();
    bool IsInAnim() const { return _isInAnim; }
    bool IsInDelay() const { return _isInDelay; }

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    /// Whatever switches a coin off (its screen closing) drops its callbacks and takes it back.
    void OnDisable() override;

private:
    void Land();
    void SetPictureShown(bool shown);

    std::vector<std::function<void()>> landing_;  // the callbacks being run, kept for its capacity
    float _timer = 0;
    bool _isInAnim = false, _isInDelay = false;
};

}  // namespace mobtown
