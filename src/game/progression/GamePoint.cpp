/*
 * Reads and writes the coin balance in the store and announces gains and spending.
 */
#include "game/progression/GamePoint.h"

#include "game/core/Messenger.h"
#include "game/data/StoreKeys.h"

namespace mobtown {

int32_t GamePoint::Point() { return StoreKeys::GamePoint.Get(); }
void GamePoint::SetPoint(int32_t point) { StoreKeys::GamePoint.Set(point); }

void GamePoint::Gain(int32_t point) {
    SetPoint(Point() + point);
    // Sent after the store is written, so a listener that reads Point() sees the new balance.
    Messenger::Broadcast(MsgType::PointGain, point);
}

void GamePoint::Consume(int32_t point) {
    SetPoint(Point() - point);
    Messenger::Broadcast(MsgType::PointConsume, point);
}

}  // namespace mobtown
