#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "arena/BattleArenaController.h"
#include "arena/PlayerInputSystem.h"
#include "core/Events/EventAggregator.h"
#include "core/Events/GameEvents.h"
#include "level/LevelData.h"
#include "level/LevelMap.h"
#include "level/PlayerSpawner.h"
#include "level/TrigerObgject.h"
#include "platform/base/Log.h"
#include "support/ShippedLevel.h"

namespace {

using Core::Events::EventAggregator;
using Core::Level::LevelData;
using Core::Level::LevelMap;

class LevelControl : public ::testing::Test {
protected:
    LevelControl() {
        auto& c = *level.controller;
        c.FithigButtonActiv.Subscribe(
            this, [this](bool on) { calls.push_back(std::string("fight ") + (on ? "on" : "off")); });
        c.AddButtonActiv.Subscribe(this,
                                   [this](bool on) { calls.push_back(std::string("add ") + (on ? "on" : "off")); });
        c.CountFreeSolderInLevelActiv.Subscribe(
            this, [this](bool on) { calls.push_back(std::string("badge ") + (on ? "on" : "off")); });
        c.ChangeLevelType().Subscribe(this, [this] { calls.push_back("arena phase"); });
    }

    // Prepare, as the prepare state does it.
    void Prepare(int levelNumber) {
        level.services.progression.CurrentLevel().SetValue(levelNumber, true);
        level.controller->PrepareNextLevel();
        level.controller->OnPrepareStateEnter();
        level.Seconds(0.2f);
    }
    Core::Gameplay::TrigerObgject& BattleTrigger() {
        return *level.controller->LevelInstance()->GetComponent<LevelMap>()->TrigerObgjectBattelArena();
    }
    void Post(Core::Gameplay::TrigerObgject& trigger) {
        EventAggregator::Post(&trigger, Core::Events::PlayerTriggerEvent{&trigger});
    }
    template <class E>
    void Post(const E& event) {
        EventAggregator::Post(this, event);
    }
    Core::PlayerModule::LevelProgression& Progression() { return level.services.progression; }

    LevelTest::ShippedLevel level;
    std::vector<std::string> calls;
};

TEST_F(LevelControl, PreparingBuildsTheLevelAndPlacesTheRunnerAndTheCamera) {
    ASSERT_EQ(level.controller->LevelInstance(), nullptr) << "nothing before the first level";
    Prepare(1);
    Engine::GameObject* instance = level.controller->LevelInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetComponent<LevelData>()->LevelNumber(), 1);
    Engine::GameObject* runner = level.controller->Runner();
    ASSERT_NE(runner, nullptr);
    const auto* spawner = instance->GetComponent<LevelData>()->PlayewSpawner();
    EXPECT_TRUE(runner->transform().IsChildOf(spawner->Parent()->transform())) << "destroyed with the level";
    EXPECT_NEAR(runner->transform().position().z, spawner->SpawnPosition()->transform().position().z, 1e-4f);
    EXPECT_EQ(level.rig->Target(), runner);
    EXPECT_FALSE(level.controller->PlayerInput()->enabled());
    EXPECT_FALSE(level.controller->PlayerIsMoving());
    // The trigger leads into the arena's own player cells.
    const auto& cells = level.controller->BattleController()->PlayerCellPosition();
    ASSERT_EQ(BattleTrigger().PointTarget().size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(BattleTrigger().PointTarget()[i].Get(), cells[i].Get());
    }
    EXPECT_EQ(Progression().CurentAmmontNewSolder().Value(), 100) << "the arena set the price";
}

TEST_F(LevelControl, TheNextLevelReplacesThePreviousOneByTheChoiceRule) {
    Prepare(1);
    const Engine::Ref<Engine::GameObject> first(level.controller->LevelInstance());
    const Engine::Ref<Engine::GameObject> firstRunner(level.controller->Runner());
    const std::vector<std::pair<int, std::string>> table = {{2, "Level2"},       {4, "Level4"},       {5, "Level5"},
                                                            {6, "LevelRepeat1"}, {7, "LevelRepeat2"}, {8, "Level8"},
                                                            {30, "Level30"},     {31, "LevelRepeat1"}};
    for (const auto& [number, name] : table) {
        Prepare(number);
        EXPECT_EQ(level.controller->LevelInstance()->name(), name) << "level " << number;
    }
    EXPECT_FALSE(first);
    EXPECT_FALSE(firstRunner);
    EXPECT_EQ(level.world.FindObjectsOfType<LevelData>().size(), 1u);
}

// The floor is the container's: past the first round it raises the enemies beyond a full squad
// of the strongest grade; within it a level with no strength of its own keeps the authored squad
// (this player brings nobody).
TEST_F(LevelControl, EnemiesPastTheFirstRoundMeetTheCampaignFloor) {
    const Core::Level::IEnemyFloor& floor = level.container.Resolve<Core::Level::IEnemyFloor>();
    EXPECT_EQ(floor.StrengthAt(30), 0);
    Prepare(6);
    EXPECT_EQ(floor.StrengthAt(6), 0);
    EXPECT_DOUBLE_EQ(level.controller->BattleController()->EnemyPower(), 1.0);
    Prepare(62);
    const Core::Gameplay::BattleArenaController& arena = *level.controller->BattleController();
    EXPECT_GT(arena.EnemyPower(), 1.0) << "the floor is past what the cells hold";
    EXPECT_NEAR(static_cast<double>(arena.ShownStrength(false)), static_cast<double>(floor.StrengthAt(62)), 1.0);
}

// A level met as its own number grows its enemies to its own strength whatever squad is brought;
// the same template met again later as a repeating level follows the resource holder's match.
TEST_F(LevelControl, ALevelsOwnEnemyStrengthHoldsOnlyForItsOwnNumber) {
    using Core::Storage::CellState;
    using Core::Storage::TypeSolder;
    const Core::Level::IEnemyFloor& floor = level.container.Resolve<Core::Level::IEnemyFloor>();
    const struct {
        int number;
        int squad;  // Th_Orang brought; 15 is 480, far more than a full enemy squad of ten holds
        bool own;
    } cases[] = {{12, 4, true}, {12, 15, true}, {37, 15, false}};
    for (const auto& c : cases) {
        auto& cells = Progression().PlayerCommanda().CellComandPlayer;
        cells.clear();
        for (int32_t i = 0; i < c.squad; ++i) {
            cells.push_back({i, CellState::Full, TypeSolder::Th_Orang});
        }
        const int64_t brought = Core::Gameplay::BattleArenaController::SquadStrength(Progression().PlayerCommanda());
        Prepare(c.number);
        const LevelData* data = level.controller->LevelInstance()->GetComponent<LevelData>();
        ASSERT_EQ(data->LevelNumber(), 12) << "level " << c.number << " is built from Level12";
        ASSERT_GT(data->EnemyStrength(), 0) << "Level12 asks for its own strength";
        const auto shown = static_cast<double>(level.controller->BattleController()->ShownStrength(false));
        if (c.own) {
            EXPECT_NEAR(shown, data->EnemyStrength(), 1.0) << "level " << c.number << ", " << c.squad << " brought";
        } else {
            const int64_t expected =
                std::max(brought * level.holder->RepeatEnemyMatch() / 100, floor.StrengthAt(c.number));
            EXPECT_NEAR(shown, static_cast<double>(expected), 1.0) << "level " << c.number;
        }
    }
}

TEST_F(LevelControl, TheBattleTriggerOpensTheArenaPhase) {
    Prepare(1);
    level.controller->OnGameStateEnter();
    EXPECT_TRUE(level.controller->PlayerIsMoving());
    Post(BattleTrigger());
    EXPECT_FALSE(level.controller->PlayerIsMoving());
    EXPECT_EQ(calls, (std::vector<std::string>{"arena phase", "fight on", "add on"}));
    EXPECT_EQ(level.rig->Target(), nullptr) << "the camera flies to the arena";
    EXPECT_FALSE(level.controller->PlayerInput()->enabled()) << "not while the cells slide under the finger";
    level.Seconds(0.45f);
    EXPECT_FALSE(level.controller->PlayerInput()->enabled());
    level.Seconds(0.1f);
    EXPECT_TRUE(level.controller->PlayerInput()->enabled()) << "the view has arrived";
}

TEST_F(LevelControl, AFightStartedWhileTheCameraFliesKeepsTheMergeInputOff) {
    Prepare(1);
    level.controller->OnGameStateEnter();
    Post(BattleTrigger());
    level.Seconds(0.2f);
    Post(Core::Events::StartFightEvent{});
    level.Seconds(0.5f);
    EXPECT_FALSE(level.controller->PlayerInput()->enabled());
}

TEST_F(LevelControl, ALocalBattleLevelTriggerChangesNothing) {
    Prepare(1);
    level.controller->OnGameStateEnter();
    LevelTest::ScratchContent content;
    content.Write("test/LocalTrigger.json", R"({"name": "T", "components": [
        {"type": "BoxCollider", "fields": {"_isTrigger": true}},
        {"type": "TrigerObgject", "fields": {"_typeTriger": "LocalBattel"}}]})");
    auto& local = *content.Instantiate(level.world, "test/LocalTrigger").GetComponent<Core::Gameplay::TrigerObgject>();
    Post(local);
    EXPECT_TRUE(level.controller->PlayerIsMoving());
    EXPECT_FALSE(level.controller->PlayerInput()->enabled());
    EXPECT_TRUE(calls.empty());
}

TEST_F(LevelControl, TheFightStartLocksTheArenaAndTheLastFinishDecides) {
    Prepare(1);
    Post(BattleTrigger());
    calls.clear();
    Post(Core::Events::StartFightEvent{});
    EXPECT_FALSE(level.controller->PlayerInput()->enabled());
    EXPECT_EQ(calls, (std::vector<std::string>{"fight off", "add off"}));

    Post(Core::Events::FinishFightEvent{true});
    EXPECT_TRUE(level.controller->StatusWinBattelResul());
    Post(Core::Events::FinishFightEvent{false});
    EXPECT_FALSE(level.controller->StatusWinBattelResul()) << "every finish overwrites";
}

TEST_F(LevelControl, LeftoversBecomeFreeSoldiersShownAtPriceZero) {
    Prepare(1);
    Engine::LogCapture log;
    Post(Core::Events::BalanceBySquadToFillTheCellsEvents{4});
    EXPECT_EQ(Progression().CurrentCountFreeSoldier().Value(), 4);
    EXPECT_EQ(Progression().AmmontAtlevelNewSolder().Value(), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"badge on"});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Balans Solder  ==  4"));
}

TEST_F(LevelControl, AddingTheLastFreeSoldierRestoresTheShownPrice) {
    Prepare(1);
    Post(Core::Events::BalanceBySquadToFillTheCellsEvents{2});
    calls.clear();
    Post(Core::Events::AddSolderInCellEvent{});
    EXPECT_EQ(Progression().CurrentCountFreeSoldier().Value(), 1) << "the arena placed one first";
    EXPECT_TRUE(calls.empty()) << "free soldiers remain: nothing here";
    EXPECT_EQ(Progression().AmmontAtlevelNewSolder().Value(), 0);
    Post(Core::Events::AddSolderInCellEvent{});
    EXPECT_EQ(Progression().CurrentCountFreeSoldier().Value(), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"badge off"});
    EXPECT_EQ(Progression().AmmontAtlevelNewSolder().Value(), Progression().CurentAmmontNewSolder().Value());
    EXPECT_EQ(Progression().AmmontAtlevelNewSolder().Value(), 100);
}

TEST_F(LevelControl, FreeSoldiersKeptFromAnEarlierLevelAreShownAtTheArena) {
    Progression().CurrentCountFreeSoldier().SetValue(3, true);  // stored, no leftovers in this level
    Prepare(2);
    ASSERT_EQ(Progression().AmmontAtlevelNewSolder().Value(), 100) << "the arena set its price";
    Post(BattleTrigger());
    EXPECT_EQ(calls, (std::vector<std::string>{"arena phase", "fight on", "add on", "badge on"}));
    EXPECT_EQ(Progression().AmmontAtlevelNewSolder().Value(), 0) << "what a tap costs";
    for (int i = 0; i < 3; ++i) {
        Post(Core::Events::AddSolderInCellEvent{});
    }
    EXPECT_EQ(Progression().CurrentCountFreeSoldier().Value(), 0);
    EXPECT_EQ(calls.back(), "badge off");
    EXPECT_EQ(Progression().AmmontAtlevelNewSolder().Value(), 100);
}

TEST_F(LevelControl, HandlersFollowThePrepareAndGameStatesOnce) {
    Prepare(1);
    Prepare(1);  // the fail screen's retry prepares again without leaving the game state
    Post(Core::Events::BalanceBySquadToFillTheCellsEvents{1});
    EXPECT_EQ(calls, std::vector<std::string>{"badge on"}) << "subscribed once";
    level.controller->OnGameStateExit();
    calls.clear();
    Post(Core::Events::BalanceBySquadToFillTheCellsEvents{3});
    Post(Core::Events::FinishFightEvent{true});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Progression().CurrentCountFreeSoldier().Value(), 1);
    EXPECT_FALSE(level.controller->StatusWinBattelResul());
}

TEST(LevelControlContent, NoTemplateForTheLevelIsAClearError) {
    LevelTest::ScratchContent content;
    Core::Resourses::ResourceHolder empty;
    LevelTest::LevelWorld level(content, empty);
    Engine::LogCapture log;
    EXPECT_THROW(level.controller->PrepareNextLevel(), std::runtime_error);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "No level template for level 1: the resource holder lists no levels"));
    EXPECT_EQ(level.controller->LevelInstance(), nullptr);
}

}  // namespace
