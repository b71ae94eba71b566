#include "app/AutoplayFigures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "platform/base/Format.h"

namespace App {

namespace {

struct Sums {
    LevelFigures figures;
    int arrived = 0;
    double runnerSeconds = 0.0;
    int fights = 0;
    double fightSeconds = 0.0;
    int wonFights = 0;
    double share = 0.0;
    std::map<int, int> lastCoinsByRun;
    std::map<int, int> lastCheapestByRun;
    std::map<int, int> attemptsToPass;  // by run
    double squad = 0.0;
    double enemy = 0.0;
    double cells = 0.0;
    std::array<double, 6> grades{};
    double upgrades = 0.0;
};

}  // namespace

std::vector<LevelFigures> SummariseLevels(const std::vector<PlayedLevel>& played) {
    std::map<std::pair<int, int>, Sums> byKey;
    for (const PlayedLevel& p : played) {
        const LevelOutcome& o = p.outcome;
        Sums& s = byKey[{static_cast<int>(p.policy), o.level}];
        s.figures.policy = p.policy;
        s.figures.level = o.level;
        s.lastCoinsByRun[p.run] = o.coinsAfter;
        s.lastCheapestByRun[p.run] = o.cheapestBuy;
        if (o.result == "win" && !s.attemptsToPass.contains(p.run)) {
            s.attemptsToPass[p.run] = o.attempt;
        }
        if (o.attempt != 1) {
            continue;
        }
        s.upgrades += o.damageLevel + o.healthLevel;
        ++s.figures.runs;
        s.figures.wins += o.result == "win" ? 1 : 0;
        s.figures.stuck += o.result == "stuck" ? 1 : 0;
        s.figures.meanReached += o.reached;
        if (o.runnerSeconds > 0.0) {
            ++s.arrived;
            s.runnerSeconds += o.runnerSeconds;
        }
        if (o.fielded > 0) {
            ++s.fights;
            s.figures.meanFielded += o.fielded;
            s.fightSeconds += o.fightSeconds;
            s.squad += static_cast<double>(o.squadStrength);
            s.enemy += static_cast<double>(o.enemyStrength);
            s.cells += o.cellsUsed;
            for (std::size_t g = 0; g < s.grades.size(); ++g) {
                s.grades[g] += o.grades[g];
            }
            if (o.result == "win") {
                ++s.wonFights;
                s.share += static_cast<double>(o.survivors) / o.fielded;
            }
        }
    }
    std::vector<LevelFigures> all;
    for (auto& [key, s] : byKey) {
        LevelFigures f = s.figures;
        if (f.runs > 0) {
            f.meanReached /= f.runs;
        }
        f.meanFielded = s.fights > 0 ? f.meanFielded / s.fights : 0.0;
        f.meanSquadStrength = s.fights > 0 ? s.squad / s.fights : 0.0;
        f.meanEnemyStrength = s.fights > 0 ? s.enemy / s.fights : 0.0;
        f.meanCellsUsed = s.fights > 0 ? s.cells / s.fights : 0.0;
        for (std::size_t g = 0; g < f.gradeMix.size(); ++g) {
            f.gradeMix[g] = s.fights > 0 ? s.grades[g] / s.fights : 0.0;
        }
        f.meanUpgradeLevels = f.runs > 0 ? s.upgrades / f.runs : 0.0;
        f.passed = static_cast<int>(s.attemptsToPass.size());
        double attempts = 0.0;
        for (const auto& [run, count] : s.attemptsToPass) {
            attempts += count;
        }
        f.meanAttempts = f.passed > 0 ? attempts / f.passed : 0.0;
        double cheapest = 0.0;
        for (const auto& [run, value] : s.lastCheapestByRun) {
            cheapest += value;
        }
        f.meanCheapestBuy =
            s.lastCheapestByRun.empty() ? 0.0 : cheapest / static_cast<double>(s.lastCheapestByRun.size());
        f.meanFightSeconds = s.fights > 0 ? s.fightSeconds / s.fights : 0.0;
        f.survivingShare = s.wonFights > 0 ? s.share / s.wonFights : 0.0;
        f.meanRunnerSeconds = s.arrived > 0 ? s.runnerSeconds / s.arrived : 0.0;
        double coins = 0.0;
        for (const auto& [run, value] : s.lastCoinsByRun) {
            coins += value;
        }
        f.meanCoinsAfter = s.lastCoinsByRun.empty() ? 0.0 : coins / static_cast<double>(s.lastCoinsByRun.size());
        all.push_back(f);
    }
    return all;
}

std::vector<Spending> SpendingFrom(const std::vector<PlayedLevel>& played, int firstLevel) {
    std::map<Core::Bot::Policy, Spending> byPolicy;
    for (const PlayedLevel& p : played) {
        const LevelOutcome& o = p.outcome;
        if (o.level < firstLevel || o.result == "stuck") {
            continue;
        }
        Spending& s = byPolicy[p.policy];
        s.policy = p.policy;
        s.earned += std::max(0, o.coinsAfter - o.coinsAtFight);
        s.spent += o.coinsBefore - o.coinsAtFight;
    }
    std::vector<Spending> all;
    for (const auto& [policy, s] : byPolicy) {
        all.push_back(s);
    }
    return all;
}

std::vector<std::string> BalanceWarnings(const std::vector<PlayedLevel>& played) {
    std::vector<std::string> warnings;
    // Per run, in the order played: the policies of a report play the same runs and seeds, and
    // each is a player of its own.
    std::map<std::tuple<Core::Bot::Policy, int, uint64_t>, std::vector<const PlayedLevel*>> byRun;
    for (const PlayedLevel& p : played) {
        byRun[{p.policy, p.run, p.seed}].push_back(&p);
    }
    for (const auto& [key, attempts] : byRun) {
        const int run = std::get<1>(key);
        const std::string policy(Core::Bot::PolicyName(attempts.front()->policy));
        int lost = 0;
        for (std::size_t i = 0; i < attempts.size(); ++i) {
            const LevelOutcome& o = attempts[i]->outcome;
            lost = o.attempt == 1 ? 0 : lost;
            lost += o.result == "win" ? 0 : 1;
            const bool lastOfLevel = i + 1 == attempts.size() || attempts[i + 1]->outcome.level != o.level;
            if (lastOfLevel && lost > kMostLostInARow) {
                warnings.push_back(Engine::Format("lost streak: level {0}, run {1} ({2}): {3} attempts lost in a row",
                                                  o.level, run, policy, lost));
            }
        }
        // Plateaus, over each level's first attempt.
        std::vector<const LevelOutcome*> firsts;
        for (const PlayedLevel* p : attempts) {
            if (p->outcome.attempt == 1) {
                firsts.push_back(&p->outcome);
            }
        }
        const auto same = [](const LevelOutcome& a, const LevelOutcome& b) {
            return std::tie(a.squadStrength, a.enemyStrength, a.result) ==
                   std::tie(b.squadStrength, b.enemyStrength, b.result);
        };
        for (std::size_t start = 0; start < firsts.size();) {
            std::size_t end = start + 1;
            while (end < firsts.size() && same(*firsts[end], *firsts[start])) {
                ++end;
            }
            if (end - start >= static_cast<std::size_t>(kPlateauLevels)) {
                warnings.push_back(
                    Engine::Format("plateau: levels {0} to {1}, run {2} ({3}): squad {4}, enemy {5}, {6} every time",
                                   firsts[start]->level, firsts[end - 1]->level, run, policy,
                                   firsts[start]->squadStrength, firsts[start]->enemyStrength, firsts[start]->result));
            }
            start = end;
        }
    }
    const std::vector<LevelFigures> figures = SummariseLevels(played);
    for (std::size_t i = 1; i < figures.size(); ++i) {
        const LevelFigures& before = figures[i - 1];
        const LevelFigures& f = figures[i];
        if (before.policy != f.policy || before.level + 1 != f.level) {
            continue;
        }
        const std::string policy(Core::Bot::PolicyName(f.policy));
        if (before.winRate() - f.winRate() >= 0.5) {
            warnings.push_back(Engine::Format("spike: level {0} ({1}): first-attempt wins fall from {2}% to {3}%",
                                              f.level, policy, std::lround(100 * before.winRate()),
                                              std::lround(100 * f.winRate())));
        }
        if (before.meanEnemyStrength > 0.0 && f.meanEnemyStrength > 2.0 * before.meanEnemyStrength) {
            warnings.push_back(Engine::Format("spike: level {0} ({1}): the enemy grows from {2} to {3}", f.level,
                                              policy, std::lround(before.meanEnemyStrength),
                                              std::lround(f.meanEnemyStrength)));
        }
    }
    for (const LevelFigures& f : figures) {
        if (Core::Bot::HabitsOf(f.policy).buysUpgrades && f.meanCheapestBuy > 0.0 &&
            f.meanCoinsAfter >= 10.0 * f.meanCheapestBuy) {
            warnings.push_back(Engine::Format("purse: level {0} ({1}): {2} coins held, the cheapest buy costs {3}",
                                              f.level, std::string(Core::Bot::PolicyName(f.policy)),
                                              std::lround(f.meanCoinsAfter), std::lround(f.meanCheapestBuy)));
        }
    }
    for (const Spending& s : SpendingFrom(played, kSpendingFromLevel)) {
        if (Core::Bot::HabitsOf(s.policy).buysUpgrades && s.earned > 0 && 2 * s.spent < s.earned) {
            warnings.push_back(Engine::Format("purse: from level {0} ({1}) {2} coins spent of {3} earned",
                                              kSpendingFromLevel, std::string(Core::Bot::PolicyName(s.policy)), s.spent,
                                              s.earned));
        }
    }
    return warnings;
}

}  // namespace App
