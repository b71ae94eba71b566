#pragma once
// The one seeded random generator every draw of the game goes through, so that a headless run
// with the same seed and inputs repeats exactly. The mapping to ranges is written here rather
// than taken from <random>'s distributions, whose results differ between standard libraries.

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    // The seed a run starts from when none is given.
    static constexpr uint64_t kDefaultSeed = 0x5eed;

    static void InitState(uint64_t seed);

    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float Value();

private:
    static uint64_t Next();
    static inline std::mt19937_64 _engine{kDefaultSeed};
};

}  // namespace Engine
