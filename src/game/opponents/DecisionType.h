// The current intent of a computer crowd, also read by the emoji reactions.
#pragma once

#include <cstdint>

namespace mobtown {

enum class DecisionType : int32_t { None = 0, Random = 1, Hunter = 2, Collect = 3, Runaway = 4 };

}  // namespace mobtown
