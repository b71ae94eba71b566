#include <gtest/gtest.h>

#include "flow/RewardManager.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "player/LevelProgression.h"

namespace {

TEST(RewardManager, PaysByLevelGroupAndHalfOnALoss) {
    struct Case {
        int32_t level;
        int32_t win;
        int32_t lose;
    };
    const Case cases[] = {
        {1, 300, 150},
        {2, 600, 300},
        {5, 1500, 750},
        {6, 1850, 925},
        {7, 2200, 1100},
        {10, 3250, 1625},
        {11, 3650, 1825},
        {15, 5250, 2625},
        {16, 5700, 2850},
        {20, 7500, 3750},
        {21, 8000, 4000},
        {50, 26250, 13125},
        {100, 77500, 38750},
        // A stored level of 0 or less is played as stored, but no reward takes coins away.
        {0, 0, 0},
        {-2, 0, 0},
        {-3, 0, 0},
        // The last level inside the 32-bit range, then the limit.
        {20696, 2147313500, 1073656750},
        {20697, INT32_MAX, INT32_MAX / 2},
        {INT32_MAX, INT32_MAX, INT32_MAX / 2},
        {INT32_MIN, 0, 0},
    };
    Engine::MemoryKeyValueStore store;
    Core::PlayerModule::LevelProgression progression(store);
    Core::Gameplay::RewardManager rewards(progression);
    for (const Case& c : cases) {
        progression.CurrentLevel().SetValue(c.level, false);
        EXPECT_EQ(rewards.CalculateWinReward(), c.win) << "level " << c.level;
        EXPECT_EQ(rewards.CalculateLoseReward(), c.lose) << "level " << c.level;
    }
}

}  // namespace
