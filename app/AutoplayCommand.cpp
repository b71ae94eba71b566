#include "app/AutoplayCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoplaySession.h"
#include "app/BalanceReport.h"
#include "core/Installers/GameContent.h"
#include "platform/base/Log.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"

namespace App {

namespace {

using Core::Bot::Policy;

constexpr const char* kUsage =
    "usage: squad autoplay [--levels A-B] [--runs N] [--policy sensible|human|careless|idle|mixed] [--seed S]\n"
    "                      [--campaign] [--report FILE.html] [--jobs N] [--content DIR] [--log-level LEVEL]\n"
    "                      [--record FILE]\n"
    "       squad autoplay --help\n";
constexpr const char* kAbout =
    "The bot plays levels headless, one JSON line per attempt, then a summary table.\n"
    "  --levels A-B   the levels to play (default 1-10)      --runs N     runs of each (default 1)\n"
    "  --policy P     how the bot plays (default sensible)   --seed S     run r plays with seed S + r\n"
    "  --campaign     each run is one player going through the levels in order, retrying a lost one\n"
    "                 up to 20 times; the summary adds what was earned and spent from level 10 and\n"
    "                 a warning line for each long losing streak, plateau, spike or unspent purse\n"
    "  --jobs N       plays N runs at once, each in a process of its own: the same lines as one at a\n"
    "                 time, in the same order\n"
    "  --report F     also writes a balance report page      --record F   one run of one level: its\n"
    "                 touches as a scenario script to F and the dumps it saw to F.dumps\n"
    "                 (with --policy human or sensible the other one plays the same runs too, so the\n"
    "                 page shows a person's curve beside the bot's, against the target band)\n"
    "Every attempt starts from a fresh install kept in memory: autoplay never reads or writes saves,\n"
    "so it takes no --data-dir.\n"
    "Exit code 0 when every attempt reached a result, 1 when one got stuck or the content is faulty,\n"
    "2 for a bad command line.\n";
// Tries at one level in a campaign before the player gives up: well past the most losses in a row
// a balanced campaign allows (kMostLostInARow), so the report can show a level that asks more.
constexpr int kMostAttempts = 20;
constexpr int kMostLevel = 1000;

struct AutoplayOptions {
    int firstLevel = 1;
    int lastLevel = 10;
    int runs = 1;
    std::optional<Policy> policy = Policy::Sensible;  // none: mixed
    uint64_t seed = 1;
    bool campaign = false;
    int jobs = 1;
    std::string report;
    std::string record;
    std::string contentDir = SQUAD_SOURCE_CONTENT_DIR;
    Engine::LogLevel logLevel = Engine::LogLevel::Error;
    bool help = false;
};

template <class T>
bool ParseWhole(const std::string& text, T& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && ptr == text.data() + text.size() && !text.empty();
}

// An error text, or empty.
std::string Parse(const std::vector<std::string>& args, AutoplayOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        auto next = [&]() {
            if (i + 1 >= args.size()) {
                return false;
            }
            value = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return {};
        }
        if (arg == "--data-dir") {
            return "autoplay keeps no saves (every attempt starts from a fresh install in memory), so it takes "
                   "no --data-dir";
        }
        if (arg == "--campaign") {
            o.campaign = true;
        } else if (arg == "--levels") {
            const std::size_t dash = next() ? value.find('-') : std::string::npos;
            const std::string first = value.substr(0, dash);
            const std::string last = dash == std::string::npos ? first : value.substr(dash + 1);
            if (!ParseWhole(first, o.firstLevel) || !ParseWhole(last, o.lastLevel) || o.firstLevel < 1 ||
                o.lastLevel < o.firstLevel || o.lastLevel > kMostLevel) {
                return "--levels needs A-B (or A) with 1 <= A <= B <= " + std::to_string(kMostLevel);
            }
        } else if (arg == "--runs") {
            if (!next() || !ParseWhole(value, o.runs) || o.runs < 1 || o.runs > 100000) {
                return "--runs needs a whole number from 1 to 100000";
            }
        } else if (arg == "--policy") {
            if (!next()) {
                return "--policy needs sensible, human, careless, idle or mixed";
            }
            if (value == "mixed") {
                o.policy.reset();
            } else if (auto policy = Core::Bot::ParsePolicy(value)) {
                o.policy = *policy;
            } else {
                return "unknown policy '" + value + "' (sensible, human, careless, idle, mixed)";
            }
        } else if (arg == "--jobs") {
            if (!next() || !ParseWhole(value, o.jobs) || o.jobs < 1 || o.jobs > 64) {
                return "--jobs needs a whole number from 1 to 64";
            }
        } else if (arg == "--seed") {
            if (!next() || !ParseWhole(value, o.seed)) {
                return "--seed needs a non-negative whole number";
            }
        } else if (arg == "--report") {
            if (!next() || value.empty()) {
                return "--report needs a file name";
            }
            o.report = value;
        } else if (arg == "--record") {
            if (!next() || value.empty()) {
                return "--record needs a file name";
            }
            o.record = value;
        } else if (arg == "--content") {
            if (!next() || value.empty()) {
                return "--content needs a directory";
            }
            o.contentDir = value;
        } else if (arg == "--log-level") {
            const auto level = next() ? Engine::ParseLogLevel(value) : std::nullopt;
            if (!level) {
                return "--log-level needs one of info, warning, error, none";
            }
            o.logLevel = *level;
        } else {
            return "unexpected argument '" + arg + "'";
        }
    }
    if (!o.record.empty() && o.jobs > 1) {
        return "--record records one run in this process: leave out --jobs";
    }
    if (!o.record.empty() && (o.runs != 1 || o.firstLevel != o.lastLevel || o.campaign)) {
        return "--record records one run of one level: --levels L --runs 1, without --campaign";
    }
    return {};
}

// The policy whose curve a report draws beside the chosen one's: a person's beside the bot's.
std::optional<Policy> CompanionOf(const AutoplayOptions& o) {
    if (o.report.empty() || !o.policy) {
        return std::nullopt;
    }
    if (*o.policy == Policy::Human) {
        return Policy::Sensible;
    }
    if (*o.policy == Policy::Sensible) {
        return Policy::Human;
    }
    return std::nullopt;
}

// A policy for run r of a mixed soak, spread by the seed.
Policy PolicyFor(const AutoplayOptions& o, uint64_t seed) {
    if (o.policy) {
        return *o.policy;
    }
    const uint64_t mixed = (seed * 0x9e3779b97f4a7c15ULL) >> 33;
    return Core::Bot::kPolicies[mixed % std::size(Core::Bot::kPolicies)];
}

double Rounded(double value) {
    return std::round(value * 100.0) / 100.0;
}

// Every field of an outcome a line carries after its level, policy, seed and run, in the line's
// order: the writer and the reader both walk this, so a field is named in one place.
template <class Outcome, class Visit>
void ForEachLineField(Outcome& o, Visit&& visit) {
    visit("attempt", o.attempt);
    visit("reached", o.reached);
    visit("leftovers", o.leftovers);
    visit("merges", o.merges);
    visit("placed", o.placed);
    visit("buys", o.buys);
    visit("coinsBefore", o.coinsBefore);
    visit("coinsAfter", o.coinsAfter);
    visit("result", o.result);
    visit("runnerSeconds", o.runnerSeconds);
    visit("fightSeconds", o.fightSeconds);
    visit("fielded", o.fielded);
    visit("survivors", o.survivors);
    visit("enemiesLeft", o.enemiesLeft);
    visit("gameSeconds", o.gameSeconds);
    visit("errors", o.errors);
    visit("squadStrength", o.squadStrength);
    visit("enemyStrength", o.enemyStrength);
    visit("cellsUsed", o.cellsUsed);
    visit("grades", o.grades);
    visit("upgradesBought", o.upgradesBought);
    visit("damageLevel", o.damageLevel);
    visit("healthLevel", o.healthLevel);
    visit("sales", o.sales);
    visit("coinsAtFight", o.coinsAtFight);
    visit("cheapestBuy", o.cheapestBuy);
}

// The outcome as its line carries it (times rounded), so what is summed for the summary and the
// report is the same whether a run was played here or in a process of its own and read back.
LevelOutcome AsWritten(LevelOutcome outcome) {
    ForEachLineField(outcome, [](const char*, auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
            value = Rounded(value);
        }
    });
    return outcome;
}

std::string JsonLine(const PlayedLevel& played) {
    const LevelOutcome& o = played.outcome;
    nlohmann::ordered_json line = {{"level", o.level},
                                   {"policy", std::string(Core::Bot::PolicyName(played.policy))},
                                   {"seed", played.seed},
                                   {"run", played.run}};
    ForEachLineField(o, [&line](const char* key, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
            line[key] = Rounded(value);
        } else {
            line[key] = value;
        }
    });
    return line.dump();
}

// A line as JsonLine wrote it, read back; none for any other line.
std::optional<PlayedLevel> FromJsonLine(const std::string& text) {
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object() || !line.contains("level")) {
        return std::nullopt;
    }
    const auto policy = Core::Bot::ParsePolicy(line.value("policy", std::string()));
    if (!policy) {
        return std::nullopt;
    }
    PlayedLevel played{line.value("run", 0), line.value("seed", uint64_t{0}), *policy, {}};
    LevelOutcome& o = played.outcome;
    o.level = line.value("level", 0);
    // A field the line lacks keeps the outcome's own default.
    ForEachLineField(o, [&line](const char* key, auto& value) {
        using Field = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Field, decltype(LevelOutcome::grades)>) {
            if (line.contains(key) && line[key].is_array() && line[key].size() == value.size()) {
                for (std::size_t i = 0; i < value.size(); ++i) {
                    value[i] = line[key][i].is_number_integer() ? line[key][i].template get<int>() : 0;
                }
            }
        } else {
            value = line.value(key, value);
        }
    });
    return played;
}

// Resident and peak memory of this process in kB, from /proc; zeros where it cannot be read.
struct Memory {
    long residentKb = 0;
    long peakKb = 0;
};
Memory ReadMemory() {
    Memory memory;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            memory.residentKb = std::atol(line.c_str() + 6);
        } else if (line.starts_with("VmHWM:")) {
            memory.peakKb = std::atol(line.c_str() + 6);
        }
    }
    return memory;
}

class Progress {
public:
    Progress(int total, std::ostream& err) : _total(total), _err(err), _shown(::isatty(STDERR_FILENO) == 1) {}
    void Step(int done) {
        if (!_shown) {
            return;
        }
        constexpr int kWidth = 30;
        const int filled = _total > 0 ? done * kWidth / _total : kWidth;
        _err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << done << "/" << _total
             << " levels" << std::flush;
    }
    ~Progress() {
        if (_shown) {
            _err << "\n";
        }
    }

private:
    int _total;
    std::ostream& _err;
    bool _shown;
};

void PrintSummary(const std::vector<PlayedLevel>& played, std::ostream& out) {
    const std::vector<LevelFigures> figures = SummariseLevels(played);
    char line[200];
    std::snprintf(line, sizeof line, "%-9s %5s %5s %5s %6s %8s %8s %9s %8s %8s %6s %8s %8s %5s %5s %4s %8s %8s\n",
                  "policy", "level", "runs", "wins", "win%", "reached", "fielded", "survived", "runner s", "fight s",
                  "stuck", "squad", "enemy", "tries", "cells", "upg", "coins", "cheapest");
    out << line;
    for (const LevelFigures& f : figures) {
        std::snprintf(
            line, sizeof line,
            "%-9s %5d %5d %5d %5.0f%% %8.1f %8.1f %8.0f%% %8.1f %8.1f %6d %8.0f %8.0f %5.1f %5.1f %4.0f %8.0f "
            "%8.0f\n",
            std::string(Core::Bot::PolicyName(f.policy)).c_str(), f.level, f.runs, f.wins, 100.0 * f.winRate(),
            f.meanReached, f.meanFielded, 100.0 * f.survivingShare, f.meanRunnerSeconds, f.meanFightSeconds, f.stuck,
            f.meanSquadStrength, f.meanEnemyStrength, f.meanAttempts, f.meanCellsUsed, f.meanUpgradeLevels,
            f.meanCoinsAfter, f.meanCheapestBuy);
        out << line;
    }
    for (const Spending& s : SpendingFrom(played, kSpendingFromLevel)) {
        out << "coins from level " << kSpendingFromLevel << " (" << Core::Bot::PolicyName(s.policy) << "): earned "
            << s.earned << ", spent " << s.spent << " ("
            << (s.earned > 0 ? std::lround(100.0 * static_cast<double>(s.spent) / static_cast<double>(s.earned)) : 0)
            << "%)\n";
    }
    for (const std::string& warning : BalanceWarnings(played)) {
        out << "warning: " << warning << "\n";
    }
}

struct Task {
    Policy policy;
    int run;
    uint64_t seed;
};

// One run: every level once, or in a campaign one player through the levels in order.
void PlayRun(Engine::ContentLoader& loader, const AutoplayOptions& o, const Task& task,
             std::optional<Recorder>& recorder, const std::function<void(const LevelOutcome&)>& report,
             const std::function<void(int)>& levelsDone) {
    if (!o.campaign) {
        for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
            AutoplaySession session(loader, task.policy, task.seed, level, recorder);
            report(session.PlayLevel(1));
            levelsDone(1);
        }
        return;
    }
    AutoplaySession session(loader, task.policy, task.seed, o.firstLevel);
    for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
        bool won = false;
        for (int attempt = 1; attempt <= kMostAttempts && !won; ++attempt) {
            const LevelOutcome outcome = session.PlayLevel(attempt);
            report(outcome);
            if (outcome.result == "stuck") {
                break;
            }
            won = outcome.result == "win";
        }
        if (!won) {
            levelsDone(o.lastLevel - level + 1);  // this player stops here
            return;
        }
        levelsDone(1);
    }
}

// The runs in processes of their own, at most `jobs` at once, each writing its lines to a file of
// its own; the lines come back in the order of the tasks. A process that fails says why.
std::vector<std::vector<PlayedLevel>> PlayInProcesses(Engine::ContentLoader& loader, const AutoplayOptions& o,
                                                      const std::vector<Task>& tasks,
                                                      const std::function<void(int)>& levelsDone) {
    struct Child {
        pid_t pid;
        std::size_t task;
        std::FILE* lines;
    };
    std::vector<std::vector<PlayedLevel>> results(tasks.size());
    std::vector<Child> running;
    std::size_t next = 0;
    const int levels = o.lastLevel - o.firstLevel + 1;
    auto collect = [&](const Child& child, int status) {
        std::rewind(child.lines);
        std::string failure;
        char buffer[4096];
        std::string text;
        while (std::fgets(buffer, sizeof buffer, child.lines) != nullptr) {
            text += buffer;
            if (text.empty() || text.back() != '\n') {
                continue;
            }
            text.pop_back();
            if (auto played = FromJsonLine(text)) {
                results[child.task].push_back(*played);
            } else {
                failure = text;
            }
            text.clear();
        }
        std::fclose(child.lines);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error("run " + std::to_string(tasks[child.task].run) + " failed" +
                                     (failure.empty() ? std::string() : ": " + failure));
        }
        levelsDone(levels);
    };
    while (next < tasks.size() || !running.empty()) {
        while (next < tasks.size() && running.size() < static_cast<std::size_t>(o.jobs)) {
            std::FILE* lines = std::tmpfile();
            if (lines == nullptr) {
                throw std::runtime_error("cannot make a file for a run's lines");
            }
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid < 0) {
                std::fclose(lines);
                throw std::runtime_error("cannot start a process for a run");
            }
            if (pid == 0) {
                int code = 0;
                try {
                    std::optional<Recorder> none;
                    const Task& task = tasks[next];
                    PlayRun(
                        loader, o, task, none,
                        [&](const LevelOutcome& outcome) {
                            const std::string line = JsonLine({task.run, task.seed, task.policy, outcome}) + "\n";
                            std::fputs(line.c_str(), lines);
                        },
                        [](int) {});
                } catch (const std::exception& e) {
                    std::fprintf(lines, "%s\n", e.what());
                    code = 1;
                }
                std::fflush(lines);
                ::_exit(code);
            }
            running.push_back({pid, next++, lines});
        }
        int status = 0;
        const pid_t ended = ::wait(&status);
        const auto child = std::find_if(running.begin(), running.end(), [&](const Child& c) { return c.pid == ended; });
        if (child == running.end()) {
            continue;
        }
        const Child finished = *child;
        running.erase(child);
        collect(finished, status);
    }
    return results;
}

}  // namespace

int RunAutoplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    AutoplayOptions o;
    if (const std::string error = Parse(args, o); !error.empty()) {
        err << "autoplay: " << error << "\n" << kUsage;
        return 2;
    }
    if (o.help) {
        out << kUsage << kAbout;
        return 0;
    }
    Engine::Log::SetLevel(o.logLevel);
    std::vector<PlayedLevel> played;
    bool stuck = false;
    const int levels = o.lastLevel - o.firstLevel + 1;
    Memory afterFirst;
    try {
        Engine::ContentRegistry registry;
        Core::RegisterGameContent(registry);
        Engine::ContentLoader loader(o.contentDir, registry);
        const std::optional<Policy> companion = CompanionOf(o);
        Progress progress(levels * o.runs * (companion ? 2 : 1), err);
        int done = 0;
        auto report = [&](int run, uint64_t seed, Policy policy, const LevelOutcome& outcome) {
            played.push_back({run, seed, policy, AsWritten(outcome)});
            out << JsonLine(played.back()) << std::endl;
            stuck = stuck || outcome.result == "stuck";
            if (played.size() == 1) {
                afterFirst = ReadMemory();
            }
        };
        std::ofstream script;
        std::ofstream dumps;
        std::optional<Recorder> recorder;
        if (!o.record.empty()) {
            script.open(o.record);
            dumps.open(o.record + ".dumps");
            if (!script || !dumps) {
                err << "autoplay: cannot write " << o.record << "\n";
                return 1;
            }
            recorder.emplace(Recorder{script, dumps});
        }
        std::vector<Task> tasks;
        for (const std::optional<Policy>& pass : {std::optional<Policy>(), companion}) {
            if (pass || tasks.empty()) {
                for (int run = 0; run < o.runs; ++run) {
                    const uint64_t seed = o.seed + static_cast<uint64_t>(run);
                    tasks.push_back({pass ? *pass : PolicyFor(o, seed), run, seed});
                }
            }
        }
        auto step = [&](int levelsPlayed) {
            done += levelsPlayed;
            progress.Step(done);
        };
        if (o.jobs > 1) {
            for (const std::vector<PlayedLevel>& run : PlayInProcesses(loader, o, tasks, step)) {
                for (const PlayedLevel& p : run) {
                    report(p.run, p.seed, p.policy, p.outcome);
                }
            }
        } else {
            for (const Task& task : tasks) {
                PlayRun(
                    loader, o, task, recorder,
                    [&](const LevelOutcome& outcome) { report(task.run, task.seed, task.policy, outcome); }, step);
            }
        }
    } catch (const Engine::ContentError& e) {
        err << "autoplay: content error: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "autoplay: " << e.what() << "\n";
        return 1;
    }
    PrintSummary(played, out);
    const Memory last = ReadMemory();
    out << "memory: " << afterFirst.residentKb << " kB after the first level, " << last.residentKb
        << " kB after the last, peak " << last.peakKb << " kB\n";
    if (!o.report.empty()) {
        std::ofstream page(o.report);
        page << BalanceReportPage(played, o.campaign);
        if (!page) {
            err << "autoplay: cannot write the report " << o.report << "\n";
            return 1;
        }
        out << "report: " << o.report << "\n";
    }
    return stuck ? 1 : 0;
}

}  // namespace App
