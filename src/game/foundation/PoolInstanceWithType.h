// An item of a pool of several kinds, which remembers the kind it was made as.
#pragma once

#include <cstdint>

#include "game/foundation/PoolInstance.h"

namespace mobtown {

class PoolInstanceWithType : public PoolInstance {
public:
    /// The index of the template it was made from.
    int32_t Type = 0;
};

}  // namespace mobtown
