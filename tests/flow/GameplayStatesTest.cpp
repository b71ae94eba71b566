// The level loop of the gameplay states in the real scene: the game state's hooks and its
// three-second wait, the finish state's reward, level raise and save, and the two result buttons.

#include <gmock/gmock.h>

#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <variant>

#include "FlowScene.h"
#include "flow/IRewardManager.h"
#include "ui/Result/IResultScreenPresenters.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameplayStates : public FlowTest::FlowScene {
protected:
    // The "level" parameters of every record of that event, over all analytics services.
    std::set<int64_t> ReportedLevels(std::string_view event) const {
        std::set<int64_t> levels;
        for (const Engine::AnalyticsRecord& record : sink.Records()) {
            for (const auto& [name, value] : record.params) {
                if (record.event == event && name == "level") {
                    levels.insert(std::visit(
                        [](const auto& v) -> int64_t {
                            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>) {
                                return static_cast<int64_t>(v);
                            } else {
                                return -1;
                            }
                        },
                        value));
                }
            }
        }
        return levels;
    }
};

TEST_F(GameplayStates, TheFinishStateFollowsGameFinishEventAfterThreeSecondsOfGameTime) {
    StartUp();
    StartLevel();
    ASSERT_EQ(Dump()["state"], "Game");
    EndFight(false);
    Seconds(2.9);
    EXPECT_EQ(Dump()["state"], "Game");
    EXPECT_EQ(Dump()["shown"]["game"], true);
    Seconds(0.2);
    EXPECT_EQ(Dump()["state"], "Finish");
    EXPECT_EQ(Dump()["shown"]["game"], false);
}

TEST_F(GameplayStates, AWinPaysTheLevelsRewardRaisesTheLevelAndSavesBoth) {
    store.SetInt("LevelProgression", 3);
    StartUp();
    const int32_t reward = Get<Core::Gameplay::IRewardManager>().CalculateWinReward();
    StartLevel();
    EndFight(true);
    Seconds(3.1);

    const auto dump = Dump();
    EXPECT_EQ(dump["state"], "Finish");
    EXPECT_EQ(dump["shown"]["win"], true);
    EXPECT_EQ(dump["shown"]["fail"], false);
    EXPECT_EQ(dump["labels"]["win.reward"], "+" + std::to_string(reward));
    EXPECT_EQ(dump["labels"]["win.level"], "关卡 3 完成");
    EXPECT_EQ(dump["coins"], 100 + reward);
    EXPECT_EQ(dump["level"], 4);
    EXPECT_THAT(ReportedLevels("hc_level_finished"), ElementsAre(3)) << "reported for the level just won";
    // Saved after the reward was paid and the level raised.
    EXPECT_EQ(store.GetInt("LevelProgression", 0), 4);
    EXPECT_EQ(store.GetString("Wallet", ""),
              R"({"MoneyData":[{"Type":0,"Count":)" + std::to_string(100 + reward) + R"(},{"Type":1,"Count":0}]})");

    Get<Core::MVP::IWinScreenPresenter>().OnNextTap();
    EXPECT_EQ(Dump()["app"], "Gameplay");
    EXPECT_EQ(Dump()["state"], "Lobby");
    EXPECT_EQ(Dump()["shown"]["win"], false);
    EXPECT_EQ(Dump()["labels"]["lobby.level"], "关卡 4");
}

TEST_F(GameplayStates, AWinAtTheLargestLevelNumberKeepsItInsteadOfWrapping) {
    constexpr int32_t kLast = std::numeric_limits<int32_t>::max();
    store.SetInt("LevelProgression", kLast);
    StartUp();
    StartLevel();
    EndFight(true);
    Seconds(3.1);
    EXPECT_EQ(Dump()["state"], "Finish");
    EXPECT_EQ(Dump()["level"], kLast);
    EXPECT_EQ(store.GetInt("LevelProgression", 0), kLast);
}

TEST_F(GameplayStates, ALossPaysHalfKeepsTheLevelAndTheRetryBuildsItAgain) {
    store.SetInt("LevelProgression", 3);
    StartUp();
    const int32_t reward = Get<Core::Gameplay::IRewardManager>().CalculateLoseReward();
    StartLevel();
    EndFight(false);
    Seconds(3.1);

    auto dump = Dump();
    EXPECT_EQ(dump["shown"]["fail"], true);
    EXPECT_EQ(dump["shown"]["win"], false);
    EXPECT_EQ(dump["labels"]["fail.reward"], "+" + std::to_string(reward));
    EXPECT_EQ(dump["coins"], 100 + reward);
    EXPECT_EQ(dump["level"], 3);
    EXPECT_THAT(ReportedLevels("hc_level_fail"), ElementsAre(3));
    EXPECT_THAT(ReportedLevels("hc_level_finished"), IsEmpty());
    EXPECT_EQ(store.GetInt("LevelProgression", 0), 3);

    Get<Core::MVP::IFailScreenPresenter>().OnRetryTap();
    dump = Dump();
    EXPECT_EQ(dump["app"], "Gameplay");
    EXPECT_EQ(dump["state"], "Lobby");
    EXPECT_EQ(dump["shown"]["fail"], false);
    EXPECT_EQ(dump["level"], 3);
    EXPECT_EQ(dump["coins"], 100 + reward) << "the reload reads back what was just saved";
}

TEST_F(GameplayStates, EnteringTheGameStateAgainAttachesEachButtonHookOnce) {
    StartUp();
    Core::Level::LevelController& level = Level();
    for (int round = 0; round < 2; ++round) {
        StartLevel();
        EXPECT_EQ(level.FithigButtonActiv.Count(), 1u) << "round " << round;
        EXPECT_EQ(level.AddButtonActiv.Count(), 1u) << "round " << round;
        EXPECT_EQ(level.CountFreeSolderInLevelActiv.Count(), 1u) << "round " << round;
        EndFight(true);
        Seconds(3.1);
        ASSERT_EQ(Dump()["state"], "Finish");
        EXPECT_TRUE(level.FithigButtonActiv.Empty()) << "detached on leaving the game state";
        Get<Core::MVP::IWinScreenPresenter>().OnNextTap();
    }
    EXPECT_EQ(Dump()["level"], 3);
}

TEST_F(GameplayStates, TheHooksReachTheGameplayScreenWhileTheGameStateIsCurrent) {
    StartUp();
    StartLevel();
    Level().FithigButtonActiv.Invoke(true);
    Level().AddButtonActiv.Invoke(true);
    EXPECT_EQ(Dump()["shown"]["fight"], true);
    EXPECT_EQ(Dump()["shown"]["add"], true);
    Level().FithigButtonActiv.Invoke(false);
    EXPECT_EQ(Dump()["shown"]["fight"], false);
}

}  // namespace
