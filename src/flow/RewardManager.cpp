#include "flow/RewardManager.h"

#include <limits>

#include "platform/base/Saturate.h"

namespace Core::Gameplay {

namespace {
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
}  // namespace

RewardManager::RewardManager(PlayerModule::ILevelProgression& levelProgression) : _levelProgression(levelProgression) {}

int32_t RewardManager::CalculateWinReward() {
    return GetRewardForLevel(_levelProgression.CurrentLevel().Value());
}

int32_t RewardManager::CalculateLoseReward() {
    return CalculateWinReward() / 2;
}

int64_t RewardManager::GetGroupCycleCount(int64_t level) {
    return (level - 1) / LEVEL_GROUP_LENGHT;
}

int64_t RewardManager::NormalizeLevelNumber(int64_t n) {
    if (n < LEVEL_GROUP_LENGHT + 1) {
        return n;
    }
    const int64_t position = n % LEVEL_GROUP_LENGHT;
    return position == 0 ? LEVEL_GROUP_LENGHT : position;
}

int64_t RewardManager::GetRewardPartForLevel(int64_t level) {
    return NormalizeLevelNumber(level) *
           (GetGroupCycleCount(level) * REWARD_MULTIPLIER_OFFSET + REWARD_BASE_MULTIPLIER);
}

// The reward of the previous group's last level plus this level's part. Walked group by group
// rather than recursively (a deep level would otherwise overflow the stack), stopping once the
// sum passes the 32-bit limit.
int32_t RewardManager::GetRewardForLevel(int32_t level) {
    // A stored level of 0 or less is played as it is, but no reward takes coins away.
    if (level < 1) {
        return 0;
    }
    if (level < LEVEL_GROUP_LENGHT + 1) {
        return Engine::SaturateToInt32(int64_t{level} * REWARD_BASE_MULTIPLIER);
    }
    const int64_t groups = GetGroupCycleCount(level);
    int64_t reward = LEVEL_GROUP_LENGHT * REWARD_BASE_MULTIPLIER;
    for (int64_t lastLevel = 2 * LEVEL_GROUP_LENGHT; lastLevel <= groups * LEVEL_GROUP_LENGHT && reward <= kMax;
         lastLevel += LEVEL_GROUP_LENGHT) {
        reward += GetRewardPartForLevel(lastLevel);
    }
    reward += GetRewardPartForLevel(level);
    return Engine::SaturateToInt32(reward);
}

}  // namespace Core::Gameplay
