#pragma once
// The enemy floor of the levels after the first round of repeating levels: what a squad of
// `_repeatEnemyBase` strength fights like with the upgrades a player could have bought by then,
// spending `_repeatEnemyUpgradeShare` percent of what winning every earlier level pays on the
// cheaper of the two upgrades each time. So the floor follows the reward and price rules
// themselves, not any one player's purse, and a player who keeps upgrading keeps pace with it.
// Over the first `_repeatEnemyRamp` levels of the second round it grows in from nothing, so the
// enemies do not jump at the first repeat. Copies its knobs from the resource holder when built.

#include <cstdint>

#include "level/IEnemyFloor.h"
#include "level/ResourceHolder.h"
#include "platform/di/DiDependencies.h"

namespace Core::Gameplay {

class CampaignEnemyFloor final : public Level::IEnemyFloor {
public:
    // The winnings are summed up to this level at most: far past any campaign, and it keeps a
    // stored level number of any size cheap to look up. The floor stays flat beyond it.
    static constexpr int32_t LastLevelCounted = 1000;

    struct Knobs {
        int64_t firstRound = 0;  // the last level of the first round
        int32_t base = 0;
        int32_t upgradeShare = 0;  // percent
        int32_t ramp = 0;          // levels
    };

    using Dependencies = Engine::Deps<Resourses::ResourceHolder>;
    explicit CampaignEnemyFloor(const Resourses::ResourceHolder& resource);
    explicit CampaignEnemyFloor(Knobs knobs) : _knobs(knobs) {}

    int64_t StrengthAt(int32_t levelNumber) const override;

    // What the upgrades bought with `coins` multiply a squad's fight by (damage factor times
    // health factor), the last level paid in part counting for its part.
    static double UpgradePowerFor(double coins);

private:
    Knobs _knobs;
};

}  // namespace Core::Gameplay
