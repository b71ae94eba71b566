#include "flow/CampaignEnemyFloor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "flow/RewardManager.h"
#include "player/Upgrades.h"

namespace Core::Gameplay {

using PlayerModule::Upgrades;

CampaignEnemyFloor::CampaignEnemyFloor(const Resourses::ResourceHolder& resource)
    : _knobs{int64_t{resource.MaxBeginningLevel()} + static_cast<int64_t>(resource.RepeatingLevels().size()),
             resource.RepeatEnemyBase(), resource.RepeatEnemyUpgradeShare(), resource.RepeatEnemyRamp()} {}

double CampaignEnemyFloor::UpgradePowerFor(double coins) {
    std::array<int32_t, 2> levels{0, 0};
    double part = 0.0;
    std::size_t last = 0;
    // Each pass buys one level, so this ends by the top level of both at the latest.
    while (levels[0] < Upgrades::MaxLevel || levels[1] < Upgrades::MaxLevel) {
        last = Upgrades::PriceAt(levels[0]) <= Upgrades::PriceAt(levels[1]) ? 0 : 1;
        if (levels[last] >= Upgrades::MaxLevel) {
            last = 1 - last;
        }
        const double price = Upgrades::PriceAt(levels[last]);
        if (price > coins) {
            part = coins / price;
            break;
        }
        coins -= price;
        ++levels[last];
    }
    std::array<double, 2> factors{};
    for (std::size_t k = 0; k < factors.size(); ++k) {
        factors[k] = Upgrades::Factor(levels[k]);
        if (k == last && part > 0.0) {
            factors[k] += part * (Upgrades::Factor(levels[k] + 1) - factors[k]);
        }
    }
    return factors[0] * factors[1];
}

int64_t CampaignEnemyFloor::StrengthAt(int32_t levelNumber) const {
    if (_knobs.base <= 0 || levelNumber <= _knobs.firstRound) {
        return 0;
    }
    double winnings = 0.0;
    for (int32_t level = 1; level < std::min(levelNumber, LastLevelCounted + 1); ++level) {
        winnings += RewardManager::GetRewardForLevel(level);
    }
    const double spent = winnings * std::clamp(_knobs.upgradeShare, 0, 100) / 100.0;
    const double grown =
        _knobs.ramp > 0
            ? std::min(1.0, static_cast<double>(levelNumber - _knobs.firstRound) / static_cast<double>(_knobs.ramp))
            : 1.0;
    // Far beyond any fight, and still a number the arena can hold.
    constexpr double kMost = 1e15;
    return std::llround(std::min(_knobs.base * UpgradePowerFor(spent) * grown, kMost));
}

}  // namespace Core::Gameplay
