// The A/B groups that switch variants of the game. For now only the data-set group is here;
// the gameplay group, read from the host, joins it with the platform bridge.
#pragma once

#include <cstdint>

namespace mobtown {

enum class ABType : int32_t { A = 0, B = 1 };

class ABTest {
public:
    /// The data-set group: B loads the "_Test" opponent tables. Every player is in group B.
    static ABType CurABType() { return ABType::B; }
};

}  // namespace mobtown
