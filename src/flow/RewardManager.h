#pragma once
// Reward rules: levels come in groups of five; a level pays its position in its group times the
// group's rate (300 coins, +50 per group) on top of the reward of the previous group's last
// level. Rewards beyond the 32-bit range stop at its limit; a level below 1 (a damaged save)
// pays nothing. Observes the level progression, which must outlive it.

#include <cstdint>
#include "platform/di/DiDependencies.h"

#include "flow/IRewardManager.h"
#include "player/ILevelProgression.h"

namespace Core::Gameplay {

class RewardManager final : public IRewardManager {
public:
    static constexpr int32_t LEVEL_GROUP_LENGHT = 5;
    static constexpr int32_t REWARD_BASE_MULTIPLIER = 300;
    static constexpr int32_t REWARD_MULTIPLIER_OFFSET = 50;

    using Dependencies = Engine::Deps<PlayerModule::ILevelProgression>;

    explicit RewardManager(PlayerModule::ILevelProgression& levelProgression);

    int32_t CalculateWinReward() override;
    int32_t CalculateLoseReward() override;

    // The win reward of level `level`.
    static int32_t GetRewardForLevel(int32_t level);

private:
    // Wide integers so that large level numbers cannot overflow on the way.
    static int64_t GetGroupCycleCount(int64_t level);
    static int64_t NormalizeLevelNumber(int64_t n);
    static int64_t GetRewardPartForLevel(int64_t level);

    PlayerModule::ILevelProgression& _levelProgression;
};

}  // namespace Core::Gameplay
