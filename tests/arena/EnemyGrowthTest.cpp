// A repeating level's enemy squad grown to meet the squad a player brings: the strength measure,
// and the squad it grows into, on the first repeating arena as shipped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ArenaScene.h"

namespace {

using namespace ArenaTests;
using Core::Gameplay::BattleArenaController;
using Core::Storage::CellState;
using Core::Storage::PlayerCommandDate;

constexpr TypeSolder E = TypeSolder::Th_Empti, R = TypeSolder::Th_Red, G = TypeSolder::Th_Green,
                     P = TypeSolder::Th_pink, W = TypeSolder::Th_White, B = TypeSolder::Th_blue,
                     O = TypeSolder::Th_Orang;

PlayerCommandDate Squad(const std::vector<TypeSolder>& grades) {
    PlayerCommandDate squad;
    for (std::size_t i = 0; i < grades.size(); ++i) {
        squad.CellComandPlayer.push_back({static_cast<int32_t>(i),
                                          grades[i] == TypeSolder::Th_Empti ? CellState::Empty : CellState::Full,
                                          grades[i]});
    }
    return squad;
}

TEST(SquadStrength, EachSoldierCountsTheLowestGradesItWasMergedFrom) {
    const struct {
        std::vector<TypeSolder> squad;
        int64_t strength;
    } cases[] = {
        {{}, 0}, {{E, E}, 0}, {{R}, 1}, {{R, G, P}, 7}, {{O}, 32}, {{O, E, W, B}, 32 + 8 + 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BattleArenaController::SquadStrength(Squad(c.squad)), c.strength)
            << ::testing::PrintToString(c.squad);
    }
}

// The shipped squad (White, pink, White, White, -, -, blue, -, Green, -) is 46 strong.
TEST(EnemyGrowth, TheWeakestSoldierGrowsFirstThenEmptyCellsFillUntilTheSquadIsStrongEnough) {
    const struct {
        int64_t strength;
        std::vector<TypeSolder> grown;
    } cases[] = {
        {0, {W, P, W, W, E, E, B, E, G, E}},    {46, {W, P, W, W, E, E, B, E, G, E}},
        {47, {W, P, W, W, E, E, B, E, P, E}},    // the Green, the weakest, first
        {56, {W, W, W, W, E, E, B, E, W, E}},    // then the weakest again
        {1000, {O, O, O, O, O, O, O, O, O, O}},  // no stronger squad exists
    };
    for (const auto& c : cases) {
        ArenaScene scene;
        BattleArenaController& arena = scene.Arena("arena/ArenaRepeat");
        arena.StrengthenEnemies(c.strength);
        arena.InitCellBattelArena(scene.services.progression, scene.services.player);
        scene.Frames(12);
        EXPECT_EQ(Grades(arena.EnemyCellPositiop()), c.grown) << "for strength " << c.strength;
        if (c.strength <= 320) {
            EXPECT_GE(BattleArenaController::SquadStrength(Squad(Grades(arena.EnemyCellPositiop()))), c.strength);
        }
    }
}

// Grown to a level's own strength: grades only while they stay at or under it, the rest in every
// enemy's power, so the shown strength is the figure itself; a squad already past it stands.
TEST(EnemyGrowth, AnOwnStrengthIsMetToTheUnitAndTheRestGoesIntoPower) {
    const struct {
        int64_t strength;
        std::vector<TypeSolder> grown;
        int64_t shown;
    } cases[] = {
        {30, {W, P, W, W, E, E, B, E, G, E}, 46},      // the authored squad is already past it
        {47, {W, P, W, W, E, E, B, E, G, E}, 47},      // the Green to a pink would make 48
        {52, {W, W, W, W, E, E, B, E, P, E}, 52},      // two raises fit, the third would make 56
        {1000, {O, O, O, O, O, O, O, O, O, O}, 1000},  // past a full squad, as StrengthenEnemies
    };
    for (const auto& c : cases) {
        ArenaScene scene;
        BattleArenaController& arena = scene.Arena("arena/ArenaRepeat");
        arena.MeetEnemyStrength(c.strength);
        arena.InitCellBattelArena(scene.services.progression, scene.services.player);
        scene.Frames(12);
        EXPECT_EQ(Grades(arena.EnemyCellPositiop()), c.grown) << "for strength " << c.strength;
        EXPECT_EQ(arena.ShownStrength(false), c.shown) << "for strength " << c.strength;
    }
}

}  // namespace
