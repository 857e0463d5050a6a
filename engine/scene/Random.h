#pragma once

#include <cstdint>

namespace engine {

// The game's one seedable random generator (xoshiro128**). Its own distributions make a
// seed give the same sequence on every compiler and standard library, so a headless battle
// with a fixed seed is reproducible.
class Random {
public:
    explicit Random(uint64_t seed = 1);

    void Seed(uint64_t seed);
    // Integer in [min, max): the upper end is excluded; min when max <= min.
    int Range(int min, int max);
    // Float in [min, max]: both ends included.
    float Range(float min, float max);
    // Float in [0, 1], both ends included.
    float Value();
    uint32_t NextU32();

private:
    uint32_t state[4];
};

}  // namespace engine
