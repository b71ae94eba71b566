/*
 * Maps draws from one shared 64-bit Mersenne Twister to ranges; each draw advances it, so call
 * order shapes later results.
 */
#include "platform/base/Random.h"

namespace Engine {

void Random::InitState(uint64_t seed) {
    _engine.seed(seed);
}

uint64_t Random::Next() {
    return _engine();
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    // An empty range takes no draw.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first: the full int32 range spans 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    // 24 random bits give every float step in [0, 1].
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace Engine
