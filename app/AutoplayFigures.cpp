#include "app/AutoplayFigures.h"

#include <map>
#include <utility>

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
        if (o.attempt != 1) {
            continue;
        }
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

}  // namespace App
