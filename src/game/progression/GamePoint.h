// The coins: one balance in the settings store, changed only here.
#pragma once

#include <cstdint>

namespace mobtown {

class GamePoint {
public:
    GamePoint() = delete;

    /// The balance, read from the store on every access.
    static int32_t Point();
    static void SetPoint(int32_t point);
    /// Adds `point` and announces MsgType::PointGain with the amount.
    static void Gain(int32_t point);
    /// Takes `point` away and announces MsgType::PointConsume; the caller checks the price first.
    static void Consume(int32_t point);
};

}  // namespace mobtown
