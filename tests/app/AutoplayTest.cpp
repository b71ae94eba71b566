// `squad autoplay` played by the real executable: a short soak of every kind of player, a replay
// of every shipped level that must repeat the bot's run exactly, and the balance report.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunSquad.h"
#include "support/TempDirectory.h"

namespace {

using TestSupport::RunSquad;

std::vector<nlohmann::json> JsonLines(const std::string& output) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("{")) {
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        }
    }
    return lines;
}

// The output without the memory line, which differs between runs of one seed.
std::string WithoutMemory(const std::string& output) {
    std::istringstream in(output);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("memory:")) {
            kept += line + "\n";
        }
    }
    return kept;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ShortSoak : public ::testing::TestWithParam<const char*> {};

// A few levels from a fresh install: each reaches a result, nothing logs an error, and the same
// seed plays the same way again. (The replays below play every shipped level.)
TEST_P(ShortSoak, EachLevelReachesItsResultAndASeedRepeats) {
    const std::string command = std::string("autoplay --levels 1-3 --seed 11 --policy ") + GetParam();
    const auto run = RunSquad(command);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto lines = JsonLines(run.output);
    ASSERT_EQ(lines.size(), 3u) << run.output;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        EXPECT_EQ(line["level"], static_cast<int>(i) + 1) << line;
        EXPECT_TRUE(line["result"] == "win" || line["result"] == "loss") << line;
        EXPECT_EQ(line["errors"], 0) << line;
        EXPECT_GT(line["runnerSeconds"].get<double>(), 0.0) << line;
    }
    EXPECT_NE(run.output.find("policy    level  runs  wins"), std::string::npos) << "the summary table";
    EXPECT_EQ(WithoutMemory(RunSquad(command).output), WithoutMemory(run.output));
}

INSTANTIATE_TEST_SUITE_P(Policies, ShortSoak, ::testing::Values("sensible", "human", "careless", "idle", "mixed"));

// A campaign goes through the levels in order, each from what the one before left.
TEST(Autoplay, ACampaignCarriesTheLevelAndCoinsFromOneLevelToTheNext) {
    const auto run = RunSquad("autoplay --campaign --levels 1-3 --runs 1 --seed 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto lines = JsonLines(run.output);
    ASSERT_GE(lines.size(), 3u) << run.output;
    EXPECT_EQ(lines[0]["coinsBefore"], 100) << "a fresh install's wallet";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["coinsBefore"], lines[i - 1]["coinsAfter"]) << lines[i];
        const int expected = lines[i - 1]["level"].get<int>() + (lines[i - 1]["result"] == "win" ? 1 : 0);
        EXPECT_EQ(lines[i]["level"], expected) << lines[i];
    }
}

// The bot's touches, written down as a scenario script, replay its run frame for frame: the same
// dumps, byte for byte. So the bot reaches the game only through the pointer, and the game given
// the same seed and input plays the same.
void ExpectTheReplayRepeatsTheRun(int level) {
    TestSupport::TempDirectory data;
    const std::string script = (data.Path() / "touches.txt").string();
    const auto played = RunSquad("autoplay --seed 5 --levels " + std::to_string(level) + " --record " + script);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string dumps = ReadFile(script + ".dumps");
    ASSERT_NE(dumps.find("\"state\":\"Finish\""), std::string::npos) << "the run reached its result";

    const std::string save = "--data-dir " + (data.Path() / "save").string();
    if (level > 1) {
        ASSERT_EQ(RunSquad("prefs set LevelProgression " + std::to_string(level) + " " + save).exitCode, 0);
    }
    const auto replayed = RunSquad("--headless --seed 5 --log-level error --script " + script + " " + save);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output.substr(0, 2000);
    EXPECT_TRUE(replayed.output == dumps) << "the replay parted from the run";
}

class Replay : public ::testing::TestWithParam<int> {};

TEST_P(Replay, TheBotsTouchesReplayItsRunExactly) {
    ExpectTheReplayRepeatsTheRun(GetParam());
}

// The same for the levels after the first seven, in the dev suite only.
class ReplaySoak : public ::testing::TestWithParam<int> {};

TEST_P(ReplaySoak, TheBotsTouchesReplayItsRunExactly) {
    ExpectTheReplayRepeatsTheRun(GetParam());
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Replay, ::testing::Range(1, 8));
INSTANTIATE_TEST_SUITE_P(LaterLevels, ReplaySoak, ::testing::Range(8, 31));

TEST(Autoplay, TheReportIsOnePageWithItsPlotsAndNothingFetched) {
    TestSupport::TempDirectory data;
    const std::filesystem::path page = data.Path() / "balance.html";
    const auto run = RunSquad("autoplay --campaign --levels 1-2 --runs 2 --policy mixed --report " + page.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string html = ReadFile(page);
    std::size_t plots = 0;
    for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) {
        ++plots;
    }
    EXPECT_EQ(plots, 12u);
    for (const char* title :
         {"Win rate per level", "Win rate, human, against the target", "Win rate, sensible, against the target",
          "Squad size at the arena", "Coins over the campaign", "Share of the squad surviving a won fight",
          "Runner phase", "Squad strength at the fight", "Enemy strength at the fight", "Attempts to pass",
          "Coins held for each coin of the cheapest buy", "Player cells used at the fight", "Warnings",
          "Levels off the curve"}) {
        EXPECT_NE(html.find(title), std::string::npos) << title;
    }
    EXPECT_NE(html.find("<polyline"), std::string::npos) << "lines are drawn";
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("href="), std::string::npos);
}

// A report on a person's play draws the project's bot's curve beside it, both over the target
// band, and lists every level a first attempt left outside the band.
TEST(Autoplay, AReportOnAPersonsPlayShowsTheBotsCurveBesideItAndTheLevelsOffTheBand) {
    TestSupport::TempDirectory data;
    const std::filesystem::path page = data.Path() / "balance.html";
    const auto run =
        RunSquad("autoplay --campaign --levels 1-2 --runs 2 --seed 4 --policy human --report " + page.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::map<std::string, std::map<int, std::pair<int, int>>> firstAttempts;  // policy, level: wins, runs
    for (const auto& line : JsonLines(run.output)) {
        if (line["attempt"] == 1) {
            auto& [wins, runs] = firstAttempts[line["policy"].get<std::string>()][line["level"].get<int>()];
            wins += line["result"] == "win" ? 1 : 0;
            ++runs;
        }
    }
    ASSERT_EQ(firstAttempts.size(), 2u) << "the human runs and as many sensible ones";
    EXPECT_EQ(firstAttempts["human"][1].second, 2);
    EXPECT_EQ(firstAttempts["sensible"][1].second, 2);
    const std::string html = ReadFile(page);
    EXPECT_NE(html.find("<title>level 1: the target for a person</title>"), std::string::npos) << "the band";
    for (const auto& [policy, levels] : firstAttempts) {
        for (const auto& [level, tally] : levels) {
            const bool off = tally.first * 10 < tally.second * 9;  // levels 1 to 5: at least 90%
            const std::string listed = policy + " level " + std::to_string(level) + ":";
            EXPECT_EQ(html.find(listed) != std::string::npos, off) << listed;
        }
    }
}

// Runs played side by side in processes of their own give the lines and the summary one at a time
// gives (the human runs' mean runner time on level 1 is where unrounded sums showed).
TEST(Autoplay, RunsPlayedAtOnceGiveTheLinesOfRunsPlayedInTurn) {
    for (const std::string command : {"autoplay --campaign --levels 1-2 --runs 3 --seed 9 --policy careless",
                                      "autoplay --campaign --levels 1-1 --runs 4 --policy human"}) {
        const auto inTurn = RunSquad(command);
        const auto atOnce = RunSquad(command + " --jobs 3");
        ASSERT_EQ(inTurn.exitCode, 0) << inTurn.output;
        ASSERT_EQ(atOnce.exitCode, 0) << atOnce.output;
        const auto expected = JsonLines(inTurn.output);
        EXPECT_GE(expected.size(), 3u) << command;
        EXPECT_EQ(JsonLines(atOnce.output), expected) << command;
        EXPECT_EQ(WithoutMemory(atOnce.output), WithoutMemory(inTurn.output)) << command;
    }
}

TEST(Autoplay, ABadCommandLineIsRefusedWithTheUsage) {
    for (const char* args : {"--levels 5-2", "--levels 0", "--runs 0", "--policy bold", "--seed -1", "--record",
                             "--record x.txt --runs 2", "--jobs 0", "--record x.txt --jobs 2", "--frobnicate"}) {
        const auto run = RunSquad(std::string("autoplay ") + args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: squad autoplay"), std::string::npos) << args;
    }
}

}  // namespace
