#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "flow/CampaignEnemyFloor.h"
#include "flow/RewardManager.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "player/Upgrades.h"
#include "player/Wallet.h"

namespace {

using Core::Gameplay::CampaignEnemyFloor;
using Core::Gameplay::RewardManager;
using Core::PlayerModule::MoneyType;
using Core::PlayerModule::Upgrades;
using Core::PlayerModule::UpgradeType;

constexpr CampaignEnemyFloor::Knobs kKnobs{30, 210, 60, 10};

double Winnings(int32_t before) {
    double coins = 0.0;
    for (int32_t level = 1; level < before; ++level) {
        coins += RewardManager::GetRewardForLevel(level);
    }
    return coins;
}

TEST(CampaignEnemyFloor, UpgradePowerIsWhatTheCoinsBuyCheapestFirst) {
    const double step = Upgrades::Factor(1);
    const double next = Upgrades::Factor(2) - Upgrades::Factor(1);
    const double first = Upgrades::PriceAt(0);
    const double second = Upgrades::PriceAt(1);
    struct Case {
        double coins;
        double power;
    };
    const Case cases[] = {
        {0.0, 1.0},
        {first - 1.0, 1.0 + (step - 1.0) * (first - 1.0) / first},
        {first, step},
        {2.0 * first, step * step},
        {2.0 * first + second / 2.0, (step + next / 2.0) * step},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CampaignEnemyFloor::UpgradePowerFor(c.coins), c.power, 1e-6) << c.coins << " coins";
    }
    const double top = Upgrades::Factor(Upgrades::MaxLevel);
    EXPECT_DOUBLE_EQ(CampaignEnemyFloor::UpgradePowerFor(1e300), top * top) << "every level of both bought";
}

// Cross-checked against the lobby's own buying: a player who spends the same coins on the cheaper
// upgrade each time ends between the floor's power and one level more.
TEST(CampaignEnemyFloor, APlayerSpendingTheShareOnUpgradesMatchesTheFloor) {
    const CampaignEnemyFloor floor(kKnobs);
    for (const int32_t level : {41, 60, 100}) {
        Engine::MemoryKeyValueStore store;
        Core::PlayerModule::Wallet wallet(store);
        Upgrades upgrades(store, wallet);
        wallet.AddMoney(MoneyType::Coins, static_cast<int32_t>(Winnings(level) * kKnobs.upgradeShare / 100.0));
        for (;;) {
            const UpgradeType cheaper =
                upgrades.NextPrice(UpgradeType::Damage) <= upgrades.NextPrice(UpgradeType::Health)
                    ? UpgradeType::Damage
                    : UpgradeType::Health;
            if (!upgrades.TryToBuy(cheaper)) {
                break;
            }
        }
        const int32_t damage = upgrades.Level(UpgradeType::Damage);
        const int32_t health = upgrades.Level(UpgradeType::Health);
        const double bought = double{Upgrades::Factor(damage)} * Upgrades::Factor(health);
        const double oneMore = double{Upgrades::Factor(damage + 1)} * Upgrades::Factor(health + 1);
        const auto strength = static_cast<double>(floor.StrengthAt(level));
        EXPECT_GE(strength, kKnobs.base * bought - 1.0) << "level " << level;
        EXPECT_LT(strength, kKnobs.base * oneMore) << "level " << level;
        EXPECT_GT(damage + health, 20) << "level " << level << ": a campaign's winnings buy many levels";
    }
}

TEST(CampaignEnemyFloor, NothingInTheFirstRoundOrWithoutABase) {
    const CampaignEnemyFloor floor(kKnobs);
    for (const int32_t level : {std::numeric_limits<int32_t>::min(), -3, 0, 1, 6, 30}) {
        EXPECT_EQ(floor.StrengthAt(level), 0) << "level " << level;
    }
    EXPECT_GT(floor.StrengthAt(31), 0);
    CampaignEnemyFloor::Knobs none = kKnobs;
    none.base = 0;
    EXPECT_EQ(CampaignEnemyFloor(none).StrengthAt(80), 0);
}

TEST(CampaignEnemyFloor, GrowsInOverTheRampThenKeepsGrowingWithTheWinnings) {
    const CampaignEnemyFloor floor(kKnobs);
    CampaignEnemyFloor::Knobs sudden = kKnobs;
    sudden.ramp = 0;
    const CampaignEnemyFloor full(sudden);
    EXPECT_NEAR(static_cast<double>(floor.StrengthAt(35)), full.StrengthAt(35) / 2.0, 1.0) << "half way in";
    for (int32_t level = 40; level <= 200; level += 10) {
        EXPECT_EQ(floor.StrengthAt(level), full.StrengthAt(level)) << "level " << level;
    }
    for (int32_t level = 32; level <= 200; ++level) {
        EXPECT_GT(floor.StrengthAt(level), floor.StrengthAt(level - 1)) << "level " << level;
    }
    // Upgrades make a fight more than base times harder, never absurdly so within a campaign.
    EXPECT_GT(floor.StrengthAt(100), 3 * kKnobs.base);
    EXPECT_LT(floor.StrengthAt(200), 20 * kKnobs.base);
}

TEST(CampaignEnemyFloor, AStoredLevelOfAnySizeGivesAFiniteFloor) {
    const CampaignEnemyFloor floor(kKnobs);
    const int64_t last = floor.StrengthAt(CampaignEnemyFloor::LastLevelCounted + 1);
    EXPECT_EQ(floor.StrengthAt(std::numeric_limits<int32_t>::max()), last);
    EXPECT_GT(last, floor.StrengthAt(200));
}

}  // namespace
