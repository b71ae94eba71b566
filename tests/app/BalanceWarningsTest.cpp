#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/AutoplayFigures.h"

namespace {

using App::PlayedLevel;
using Core::Bot::Policy;

// One campaign: `attempts` tries of each level in turn, the last one won; a negative count is that
// many tries, every one lost.
struct Campaign {
    Policy policy;
    std::vector<int> attempts;  // per level, from level 1
    int64_t squad = 0;          // 0: each level's squad and enemy differ from the one before
};

std::vector<PlayedLevel> Play(const std::vector<Campaign>& campaigns) {
    std::vector<PlayedLevel> played;
    for (const Campaign& c : campaigns) {
        for (std::size_t i = 0; i < c.attempts.size(); ++i) {
            const int tries = std::abs(c.attempts[i]);
            for (int attempt = 1; attempt <= tries; ++attempt) {
                PlayedLevel p;
                p.run = 0;
                p.seed = 1;
                p.policy = c.policy;
                p.outcome.level = static_cast<int>(i) + 1;
                p.outcome.attempt = attempt;
                p.outcome.result = attempt == c.attempts[i] ? "win" : "loss";
                p.outcome.squadStrength = c.squad > 0 ? c.squad : 100 + static_cast<int64_t>(i);
                p.outcome.enemyStrength = c.squad > 0 ? c.squad / 2 : 50 + static_cast<int64_t>(i);
                played.push_back(p);
            }
        }
    }
    return played;
}

std::vector<std::string> Matching(const std::vector<std::string>& warnings, const std::string& start) {
    std::vector<std::string> out;
    for (const std::string& w : warnings) {
        if (w.rfind(start, 0) == 0) {
            out.push_back(w);
        }
    }
    return out;
}

TEST(BalanceWarnings, ALosingStreakIsNamedWithThePolicyThatLostIt) {
    struct Case {
        const char* what;
        std::vector<Campaign> campaigns;
        std::vector<std::string> streaks;
    };
    const Case cases[] = {
        {"five lost then a win", {{Policy::Human, {1, 6, 1}}}, {}},
        {"six lost", {{Policy::Human, {1, 7, 1}}}, {"lost streak: level 2, run 0 (human): 6 attempts lost in a row"}},
        {"the same run and seed played by two policies",
         {{Policy::Sensible, {1, 1, 1}}, {Policy::Human, {1, 1, 8}}},
         {"lost streak: level 3, run 0 (human): 7 attempts lost in a row"}},
        {"never won",
         {{Policy::Sensible, {1, -20}}},
         {"lost streak: level 2, run 0 (sensible): 20 attempts lost in a row"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Matching(App::BalanceWarnings(Play(c.campaigns)), "lost streak"), c.streaks) << c.what;
    }
}

TEST(BalanceWarnings, APlateauIsTenLevelsOfOnePlayerWithTheSameSquadEnemyAndResult) {
    const std::vector<int> ten(10, 1);
    const std::vector<int> nine(9, 1);
    EXPECT_EQ(
        Matching(App::BalanceWarnings(Play({{Policy::Sensible, ten, 300}})), "plateau"),
        (std::vector<std::string>{"plateau: levels 1 to 10, run 0 (sensible): squad 300, enemy 150, win every time"}));
    EXPECT_TRUE(Matching(App::BalanceWarnings(Play({{Policy::Sensible, nine, 300}})), "plateau").empty());
    EXPECT_TRUE(Matching(App::BalanceWarnings(Play({{Policy::Sensible, ten}})), "plateau").empty())
        << "squads that change are no plateau";
    // Two players of five levels each do not make one plateau of ten.
    const std::vector<int> five(5, 1);
    EXPECT_TRUE(
        Matching(App::BalanceWarnings(Play({{Policy::Sensible, five, 300}, {Policy::Human, five, 300}})), "plateau")
            .empty());
}

}  // namespace
