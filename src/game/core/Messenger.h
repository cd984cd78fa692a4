// The game's message broadcaster, keyed by the game-wide event types.
#pragma once

#include "engine/flow/MessageBroadcaster.h"
#include "game/core/MsgType.h"

namespace mobtown {

using Messenger = MessageBroadcaster<MsgType>;

}  // namespace mobtown
