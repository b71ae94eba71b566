#pragma once
// The coins paid at the end of a level, for the current level number.

#include <cstdint>

namespace Core::Gameplay {

class IRewardManager {
public:
    virtual ~IRewardManager() = default;
    virtual int32_t CalculateWinReward() = 0;
    // Half the win reward, truncated.
    virtual int32_t CalculateLoseReward() = 0;
};

}  // namespace Core::Gameplay
