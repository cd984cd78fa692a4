// A seedable random generator (xoshiro128**), the same sequence on every platform for a seed.
// Float ranges include both ends; integer ranges exclude the top.
#pragma once

#include <cstdint>

namespace mobtown {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    /// A float in [0, 1], both ends included.
    float Value();
    /// A float in [min, max], both ends included.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// An integer in [min, max): max is excluded; returns min when max <= min.
    int Range(int min, int max);

    /// The game's two generators: one for rules (seeded by --seed), one for what only looks
    /// (which starts from kLooksSeed).
    static Random& Rules();
    static Random& Looks();
    static constexpr uint64_t kLooksSeed = 0x5eed;

private:
    uint32_t s_[4];
};

}  // namespace mobtown
