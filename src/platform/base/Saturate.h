#pragma once
// Narrows a wide integer to 32 bits by holding it at the nearest limit instead of wrapping: the
// game's counters and amounts stop at their largest value rather than turn negative.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Engine {

constexpr int32_t SaturateToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace Engine
