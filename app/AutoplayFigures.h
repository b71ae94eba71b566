#pragma once
// The figures of an autoplay: every attempt at a level as it was played, and per policy and
// level what a designer reads off them. A level's win rate counts first attempts only, so a
// campaign's retries do not flatter it.

#include <cstdint>
#include <vector>

#include "app/AutoplaySession.h"
#include "bot/BotPolicy.h"

namespace App {

struct PlayedLevel {
    int run = 0;
    uint64_t seed = 0;
    Core::Bot::Policy policy = Core::Bot::Policy::Sensible;
    LevelOutcome outcome;
};

struct LevelFigures {
    Core::Bot::Policy policy = Core::Bot::Policy::Sensible;
    int level = 0;
    int runs = 0;  // first attempts
    int wins = 0;  // first attempts won
    int stuck = 0;
    double meanReached = 0.0;
    double meanFielded = 0.0;
    double survivingShare = 0.0;  // of the fielded squad, in first attempts won
    double meanRunnerSeconds = 0.0;
    double meanFightSeconds = 0.0;
    double meanCoinsAfter = 0.0;  // after each run's last attempt at the level

    double winRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }
};

// Ordered by policy (as declared), then level.
std::vector<LevelFigures> SummariseLevels(const std::vector<PlayedLevel>& played);

}  // namespace App
