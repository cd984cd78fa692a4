/*
 * Holds the key count between 0 and MaxKeyCount on reading and writing, so gaining 2 with 2 held
 * stores 3, and broadcasts after each write so listeners read the new count.
 */
#include "game/progression/RewardKey.h"

#include <algorithm>

#include "game/core/Messenger.h"
#include "game/data/StoreKeys.h"

namespace mobtown {

int32_t RewardKey::KeyCount() { return std::clamp(StoreKeys::RewardKeyCount.Get(), 0, MaxKeyCount); }

void RewardKey::Gain(int32_t count) {
    StoreKeys::RewardKeyCount.Set(std::clamp(KeyCount() + count, 0, MaxKeyCount));
    Messenger::Broadcast(MsgType::KeyCountChange);
}

void RewardKey::Clear() {
    StoreKeys::RewardKeyCount.Set(0);
    Messenger::Broadcast(MsgType::KeyCountChange);
}

}  // namespace mobtown
