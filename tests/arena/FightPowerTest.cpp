// What the lobby upgrades and an enemy grown past its cells do to a fight, each side's strength
// as shown over the arena, and a sale that makes room.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "combat/EnemyAttack.h"
#include "combat/PlayerAttack.h"
#include "core/Events/EventAggregator.h"
#include "core/Events/GameEvents.h"
#include "level/unit/SolderController.h"
#include "player/Upgrades.h"
#include "support/ArenaScene.h"

namespace {

using namespace ArenaTests;
using Core::Gameplay::BattleArenaController;
using Core::Gameplay::EnemyAttack;
using Core::Gameplay::PlayerAttack;
using Core::Gameplay::SolderController;
using Core::PlayerModule::MoneyType;
using Core::PlayerModule::Upgrades;
using Core::PlayerModule::UpgradeType;
namespace Events = Core::Events;

constexpr TypeSolder E = TypeSolder::Th_Empti, R = TypeSolder::Th_Red, G = TypeSolder::Th_Green,
                     O = TypeSolder::Th_Orang;

struct FinishWatch {
    FinishWatch() { Events::EventAggregator::Subscribe<Events::FinishFightEvent>(this, &FinishWatch::On); }
    ~FinishWatch() { Events::EventAggregator::Unsubscribe<Events::FinishFightEvent>(this, &FinishWatch::On); }
    void On(const void*, const Events::FinishFightEvent& e) {
        if (!seen) {
            win = e.Win;
        }
        seen = true;
    }
    bool seen = false;
    bool win = false;
};

void SetUpgrades(ArenaScene& scene, int32_t damage, int32_t health) {
    scene.services.upgrades.LevelProperty(UpgradeType::Damage).SetValue(damage, false);
    scene.services.upgrades.LevelProperty(UpgradeType::Health).SetValue(health, false);
}

// A green and two reds lose the first level's fight as they are; either upgrade, bought far
// enough, wins it, and both together win it sooner.
TEST(FightPower, EachUpgradeTurnsALostFightIntoAWin) {
    const struct {
        int32_t damage, health;
        bool win;
    } cases[] = {{0, 0, false}, {10, 0, false}, {20, 0, true}, {0, 6, false}, {0, 10, true}, {6, 6, true}};
    for (const auto& c : cases) {
        ArenaScene scene;
        SetUpgrades(scene, c.damage, c.health);
        scene.SetSquad({G, R, R});
        scene.FilledArena();
        FinishWatch finish;
        Events::EventAggregator::Post(nullptr, Events::StartFightEvent{});
        ASSERT_TRUE(scene.RunUntil([&] { return finish.seen; }, 90.0f));
        EXPECT_EQ(finish.win, c.win) << "damage " << c.damage << ", health " << c.health;
    }
}

// At the fight start every player fighter strikes and lasts by the upgrades' factors, and every
// enemy by the square root of the power it was grown to beyond its cells.
TEST(FightPower, TheFightStartRaisesEachSideByItsPower) {
    ArenaScene scene;
    SetUpgrades(scene, 3, 5);
    scene.SetSquad({G, R});
    BattleArenaController& arena = scene.Arena("arena/ArenaRepeat");
    arena.StrengthenEnemies(4 * 320);
    EXPECT_DOUBLE_EQ(arena.EnemyPower(), 4.0);
    arena.InitCellBattelArena(scene.services.progression, scene.services.player);
    scene.Frames(20);
    EXPECT_DOUBLE_EQ(arena.PlayerPower(), double{Upgrades::Factor(3)} * Upgrades::Factor(5));

    std::map<const void*, std::pair<float, float>> authored;
    for (PlayerAttack* f : scene.world.FindObjectsOfType<PlayerAttack>()) {
        authored[f] = {f->Hp(), f->Damage()};
    }
    for (EnemyAttack* f : scene.world.FindObjectsOfType<EnemyAttack>()) {
        authored[f] = {f->Hp(), f->Damage()};
    }
    Events::EventAggregator::Post(nullptr, Events::StartFightEvent{});
    for (PlayerAttack* f : scene.world.FindObjectsOfType<PlayerAttack>()) {
        EXPECT_FLOAT_EQ(f->Hp(), authored[f].first * Upgrades::Factor(5));
        EXPECT_FLOAT_EQ(f->Damage(), authored[f].second * Upgrades::Factor(3));
    }
    ASSERT_EQ(scene.world.FindObjectsOfType<EnemyAttack>().size(), 10u);
    for (EnemyAttack* f : scene.world.FindObjectsOfType<EnemyAttack>()) {
        EXPECT_FLOAT_EQ(f->Hp(), authored[f].first * 2.0f);
        EXPECT_FLOAT_EQ(f->Damage(), authored[f].second * 2.0f);
    }
}

// Past full cells the enemies stand as strong as asked, shown as that strength, boss or not: a
// leader counts for how much harder it fights than the plain soldier of its grade.
TEST(FightPower, AnEnemyGrownPastItsCellsShowsTheStrengthAskedForWithOrWithoutALeader) {
    double leaderFactor = 0.0;
    {
        ArenaScene scene;
        const auto fight = [&scene](const char* path) {
            const auto* attack = scene.loader.LoadTemplate(path).Prototype().GetComponent<EnemyAttack>();
            return double{attack->Hp()} * attack->Damage();
        };
        leaderFactor = std::sqrt(fight("soldiers/LeaderBlackBaron") / fight("soldiers/EnemyOrange"));
    }
    ASSERT_GT(leaderFactor, 2.0) << "the leader fights far harder than a plain Th_Orang";
    const struct {
        const char* arena;
        int leaders;
    } cases[] = {{"arena/ArenaRepeat", 0}, {"arena/ArenaBoss25", 1}};
    for (const auto& c : cases) {
        ArenaScene scene;
        BattleArenaController& arena = scene.Arena(c.arena);
        arena.StrengthenEnemies(3000);
        arena.InitCellBattelArena(scene.services.progression, scene.services.player);
        scene.Frames(20);
        const auto enemies = static_cast<double>(scene.world.FindObjectsOfType<EnemyAttack>().size());
        const double held = 32.0 * (enemies - c.leaders) + 32.0 * leaderFactor * c.leaders;
        EXPECT_NEAR(arena.EnemyPower(), 3000.0 / held, 1e-9) << c.arena;
        EXPECT_NEAR(static_cast<double>(arena.ShownStrength(false)), 3000.0, 1.0) << c.arena;
    }
}

// Below a full squad of the strongest grade the enemy grows in grades alone.
TEST(FightPower, AnEnemyThatFitsItsCellsKeepsItsAuthoredStats) {
    ArenaScene scene;
    BattleArenaController& arena = scene.Arena("arena/ArenaRepeat");
    arena.StrengthenEnemies(300);
    EXPECT_DOUBLE_EQ(arena.EnemyPower(), 1.0);
}

// The numbers over the arena: grade strengths times each side's power before the fight, falling
// with the hit points lost during it, and 0 for the side that has nobody left.
TEST(FightPower, TheShownStrengthFollowsTheSquadsAndTheFight) {
    ArenaScene scene;
    SetUpgrades(scene, 20, 0);
    scene.SetSquad({G, R, E, R});
    BattleArenaController& arena = scene.FilledArena();
    EXPECT_EQ(arena.ShownStrength(true), 8) << "(2 + 1 + 1) doubled by twenty damage levels";
    EXPECT_EQ(arena.ShownStrength(false), 5) << "three reds and a green";

    FinishWatch finish;
    Events::EventAggregator::Post(nullptr, Events::StartFightEvent{});
    EXPECT_EQ(arena.ShownStrength(true), 8);
    EXPECT_EQ(arena.ShownStrength(false), 5);
    int64_t lastPlayer = 8, lastEnemy = 5;
    ASSERT_TRUE(scene.RunUntil(
        [&] {
            const int64_t player = arena.ShownStrength(true), enemy = arena.ShownStrength(false);
            EXPECT_LE(player, lastPlayer);
            EXPECT_LE(enemy, lastEnemy);
            lastPlayer = player;
            lastEnemy = enemy;
            return finish.seen;
        },
        90.0f));
    scene.Frames(2);
    EXPECT_EQ(finish.win ? arena.ShownStrength(false) : arena.ShownStrength(true), 0);
    EXPECT_GT(finish.win ? arena.ShownStrength(true) : arena.ShownStrength(false), 0);
}

TEST(FightPower, ASalePaysHalfTheBasePriceOfWhatTheSoldierWasMadeOf) {
    EXPECT_EQ(BattleArenaController::SalePrice(R), 50);
    EXPECT_EQ(BattleArenaController::SalePrice(G), 100);
    EXPECT_EQ(BattleArenaController::SalePrice(O), 1600);
    EXPECT_EQ(BattleArenaController::SalePrice(E), 0);
    EXPECT_LT(BattleArenaController::SalePrice(R), BattleArenaController::Price(0));
}

}  // namespace
