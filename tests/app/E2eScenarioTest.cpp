// The end-to-end scenarios under tests/e2e/, each played by the real executable on a fresh save.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunSquad.h"
#include "platform/TempDirectory.h"

namespace {

using Outcome = TestSupport::SquadRun;
using TestSupport::RunSquad;

Outcome Scenario(const std::string& name, const TestSupport::TempDirectory& data) {
    return RunSquad("--headless --log-level error --script " SQUAD_SOURCE_DIR "/tests/e2e/" + name +
                 ".txt --data-dir " + data.Path().string());
}

nlohmann::json StoredPrefs(const TestSupport::TempDirectory& data) {
    return nlohmann::json::parse(RunSquad("prefs dump --data-dir " + data.Path().string()).output, nullptr, false);
}

// How often each service reported each event.
std::map<std::string, int> AnalyticsCounts(const TestSupport::TempDirectory& data) {
    std::map<std::string, int> counts;
    std::ifstream in(data.Path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object()) {
            ++counts[record["service"].get<std::string>() + ":" + record["event"].get<std::string>()];
        }
    }
    return counts;
}

TEST(E2e, AFreshInstallShowsTheLobbyOfLevelOneWithAHundredCoins) {
    TestSupport::TempDirectory data;
    const Outcome run = Scenario("fresh_install", data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(E2e, LevelOnePlayedThroughIsWonAndTheNextLevelIsBuilt) {
    TestSupport::TempDirectory data;
    const Outcome run = Scenario("level1_win", data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json prefs = StoredPrefs(data);
    EXPECT_EQ(prefs["LevelProgression"], 2) << prefs;
    EXPECT_EQ(prefs["Wallet"], R"({"MoneyData":[{"Type":0,"Count":300},{"Type":1,"Count":0}]})") << prefs;

    auto counts = AnalyticsCounts(data);
    for (const std::string service : {"Firebase Analytics", "AppMetrica", "GameAnalytics"}) {
        EXPECT_EQ(counts[service + ":hc_level_started"], 1) << service;
        EXPECT_EQ(counts[service + ":hc_level1_started"], 1) << service;
        EXPECT_EQ(counts[service + ":hc_level_fail"], 0) << service;
    }
    for (const std::string service : {"Firebase Analytics", "AppMetrica"}) {
        EXPECT_EQ(counts[service + ":hc_level_finished"], 1) << service;
        EXPECT_EQ(counts[service + ":hc_level1_finished"], 1) << service;
    }
}

TEST(E2e, ALostLevelPaysHalfAndTheRetryBuildsTheSameLevel) {
    TestSupport::TempDirectory data;
    const Outcome run = Scenario("level1_loss", data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(StoredPrefs(data)["LevelProgression"], 1);
    auto counts = AnalyticsCounts(data);
    EXPECT_EQ(counts["Firebase Analytics:hc_level_fail"], 1);
    EXPECT_EQ(counts["Firebase Analytics:hc_level_finished"], 0);
}

TEST(E2e, QuittingAndStartingAgainRestoresCoinsLevelAndSquad) {
    TestSupport::TempDirectory data;
    ASSERT_EQ(Scenario("level1_win", data).exitCode, 0);
    const Outcome run = Scenario("restore_after_quit", data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(E2e, TheTutorialForgivesAFirstDropThatDoesNotMerge) {
    TestSupport::TempDirectory data;
    const Outcome run = Scenario("tutorial_second_try", data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(E2e, ScriptFaultsStopTheRunWithTheLineAndANonZeroExit) {
    TestSupport::TempDirectory data;
    const std::filesystem::path script = data.Path() / "bad.txt";
    std::ofstream(script) << "frames 2\nclick NextLevelButton\n";
    const Outcome run = RunSquad("--headless --log-level error --script " + script.string() + " --data-dir " +
                              data.Path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("line 2: 'NextLevelButton' is not shown"), std::string::npos) << run.output;
}

TEST(E2e, WithoutTheContainerTheGameSaysSoAndExitsInsteadOfCrashing) {
    TestSupport::TempDirectory data;
    const std::filesystem::path content = data.Path() / "content";
    std::filesystem::copy(SQUAD_SOURCE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ifstream in(content / "scenes" / "Game.json");
    std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string installer = R"({"type": "ApplicationInstaller"},)";
    ASSERT_NE(scene.find(installer), std::string::npos);
    scene.erase(scene.find(installer), installer.size());
    std::ofstream(content / "scenes" / "Game.json") << scene;

    const Outcome run = RunSquad("--headless --frames 10 --content " + content.string() + " --data-dir " +
                              data.Path().string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("no DI container in the service locator; the game cannot start"), std::string::npos)
        << run.output;
}

}  // namespace
