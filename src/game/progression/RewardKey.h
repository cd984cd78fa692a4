// The chest keys the player holds: at most three, kept in the settings store. A full set opens
// the chest room after the round's boards.
#pragma once

#include <cstdint>

namespace mobtown {

class RewardKey {
public:
    RewardKey() = delete;

    static constexpr int32_t MaxKeyCount = 3;

    static int32_t KeyCount();
    /// Adds keys, never past MaxKeyCount, and announces MsgType::KeyCountChange.
    static void Gain(int32_t count);
    /// Spends every key (the chest room was entered) and announces MsgType::KeyCountChange.
    static void Clear();
    static bool KeyFull() { return KeyCount() >= MaxKeyCount; }
};

}  // namespace mobtown
