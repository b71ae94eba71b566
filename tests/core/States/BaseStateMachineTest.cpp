#include "core/States/BaseStateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/States/ApplicationStates.h"
#include "core/States/BaseState.h"
#include "core/States/GameplayStates.h"
#include "platform/base/Format.h"

namespace {

using Core::States::BaseState;
using Core::States::BaseStateMachine;
using Core::States::GameplayStates;
using Core::States::IState;
using Core::States::MissingStateError;
using Journal = std::vector<std::string>;

// Records every callback into a shared journal; hooks let a test act from inside a callback.
class RecordingState final : public BaseState<GameplayStates> {
public:
    RecordingState(GameplayStates key, std::string name, Journal& journal)
        : _key(key), _name(std::move(name)), _journal(journal) {}

    GameplayStates State() const override { return _key; }
    void Prepare() override { Record("Prepare", onPrepare); }
    void Enter() override {
        Record("Enter", onEnter);
        _journal.push_back(_name + ".Enter ends");
    }
    void Exit() override { Record("Exit", onExit); }

    void Complete() { CompleteState(); }

    std::function<void()> onPrepare;
    std::function<void()> onEnter;
    std::function<void()> onExit;

private:
    void Record(const std::string& call, const std::function<void()>& hook) {
        _journal.push_back(_name + "." + call);
        if (hook) {
            hook();
        }
    }

    GameplayStates _key;
    std::string _name;
    Journal& _journal;
};

class StateMachineTest : public ::testing::Test {
protected:
    Journal journal;
    RecordingState prepare{GameplayStates::Prepare, "prepare", journal};
    RecordingState lobby{GameplayStates::Lobby, "lobby", journal};
    RecordingState game{GameplayStates::Game, "game", journal};
    BaseStateMachine<GameplayStates> machine;
};

TEST_F(StateMachineTest, EmptyMachineRejectsEverySwitchAndHasNoCurrent) {
    for (const auto key :
         {GameplayStates::Prepare, GameplayStates::Lobby, GameplayStates::Game, GameplayStates::Finish}) {
        try {
            machine.SwitchToState(key);
            ADD_FAILURE() << "switch to " << Core::States::EnumName(key) << " did not throw";
        } catch (const MissingStateError& error) {
            EXPECT_NE(std::string(error.what()).find(Core::States::EnumName(key)), std::string::npos) << error.what();
        }
        EXPECT_EQ(machine.Current(), nullptr);
    }
}

TEST_F(StateMachineTest, MissingKeyLeavesTheCurrentStateRunning) {
    machine.InitiateStateMachine({&prepare});
    machine.SwitchToState(GameplayStates::Prepare);
    journal.clear();

    EXPECT_THROW(machine.SwitchToState(GameplayStates::Lobby), std::out_of_range);

    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.Current(), &prepare);
}

TEST_F(StateMachineTest, SwitchExitsTheCurrentThenPreparesAndEntersTheNext) {
    machine.InitiateStateMachine({&prepare, &lobby});
    machine.SwitchToState(GameplayStates::Prepare);
    machine.SwitchToState(GameplayStates::Lobby);

    EXPECT_EQ(journal, (Journal{"prepare.Prepare", "prepare.Enter", "prepare.Enter ends", "prepare.Exit",
                                "lobby.Prepare", "lobby.Enter", "lobby.Enter ends"}));
    EXPECT_EQ(machine.Current(), &lobby);
}

TEST_F(StateMachineTest, SwitchFromInsideEnterRunsCompletelyAndTheInnerStateStays) {
    machine.InitiateStateMachine({&prepare, &lobby});
    prepare.onEnter = [this] { prepare.stateMachine()->SwitchToState(GameplayStates::Lobby); };

    machine.SwitchToState(GameplayStates::Prepare);

    EXPECT_EQ(journal, (Journal{"prepare.Prepare", "prepare.Enter", "prepare.Exit", "lobby.Prepare", "lobby.Enter",
                                "lobby.Enter ends", "prepare.Enter ends"}));
    EXPECT_EQ(machine.Current(), &lobby);
}

TEST_F(StateMachineTest, SwitchFromInsidePrepareDoesNotEnterTwice) {
    machine.InitiateStateMachine({&prepare, &lobby});
    prepare.onPrepare = [this] { machine.SwitchToState(GameplayStates::Lobby); };

    machine.SwitchToState(GameplayStates::Prepare);

    EXPECT_EQ(journal,
              (Journal{"prepare.Prepare", "prepare.Exit", "lobby.Prepare", "lobby.Enter", "lobby.Enter ends"}));
    EXPECT_EQ(machine.Current(), &lobby);
}

TEST_F(StateMachineTest, SwitchToTheCurrentKeyExitsAndReentersTheSameState) {
    machine.InitiateStateMachine({&game});
    machine.SwitchToState(GameplayStates::Game);
    journal.clear();

    machine.SwitchToState(GameplayStates::Game);

    EXPECT_EQ(journal, (Journal{"game.Exit", "game.Prepare", "game.Enter", "game.Enter ends"}));
    EXPECT_EQ(machine.Current(), &game);
}

TEST_F(StateMachineTest, InitiationRegistersTheLaterDuplicateAndLinksEveryState) {
    RecordingState secondPrepare{GameplayStates::Prepare, "secondPrepare", journal};

    machine.InitiateStateMachine({&prepare, &secondPrepare});
    machine.SwitchToState(GameplayStates::Prepare);

    EXPECT_EQ(machine.Current(), &secondPrepare);
    EXPECT_EQ(prepare.stateMachine(), &machine);
    EXPECT_EQ(secondPrepare.stateMachine(), &machine);
    EXPECT_EQ(journal, (Journal{"secondPrepare.Prepare", "secondPrepare.Enter", "secondPrepare.Enter ends"}));
}

TEST_F(StateMachineTest, InitiationExitsTheCurrentStateAndReplacesTheTable) {
    machine.InitiateStateMachine({&prepare, &lobby});
    machine.SwitchToState(GameplayStates::Prepare);
    journal.clear();

    machine.InitiateStateMachine({&game});

    EXPECT_EQ(journal, (Journal{"prepare.Exit"}));
    EXPECT_EQ(machine.Current(), nullptr);
    EXPECT_THROW(machine.SwitchToState(GameplayStates::Lobby), MissingStateError);

    // The exited state is not exited a second time by the next switch.
    journal.clear();
    machine.SwitchToState(GameplayStates::Game);
    EXPECT_EQ(journal, (Journal{"game.Prepare", "game.Enter", "game.Enter ends"}));
}

TEST_F(StateMachineTest, ConstructorAndAddStateRegisterWithoutBackLinks) {
    RecordingState secondLobby{GameplayStates::Lobby, "secondLobby", journal};
    BaseStateMachine<GameplayStates> built({&prepare, &lobby, &secondLobby});
    built.AddState(&game);

    built.SwitchToState(GameplayStates::Lobby);
    EXPECT_EQ(built.Current(), &secondLobby);
    built.SwitchToState(GameplayStates::Game);
    EXPECT_EQ(built.Current(), &game);
    for (const RecordingState* state : {&prepare, &lobby, &secondLobby, &game}) {
        EXPECT_EQ(state->stateMachine(), nullptr);
    }

    RecordingState otherGame{GameplayStates::Game, "otherGame", journal};
    built.AddState(&otherGame);
    built.SwitchToState(GameplayStates::Game);
    EXPECT_EQ(built.Current(), &otherGame);
}

TEST_F(StateMachineTest, NullStatesAreRejectedBeforeAnyChange) {
    machine.InitiateStateMachine({&prepare});
    machine.SwitchToState(GameplayStates::Prepare);
    journal.clear();

    EXPECT_THROW(machine.InitiateStateMachine({&lobby, nullptr}), std::invalid_argument);
    EXPECT_THROW(machine.AddState(nullptr), std::invalid_argument);
    EXPECT_THROW(BaseStateMachine<GameplayStates>({nullptr}), std::invalid_argument);

    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.Current(), &prepare);
    EXPECT_EQ(lobby.stateMachine(), nullptr);
}

TEST_F(StateMachineTest, ErrorInACallbackPropagatesAndStopsTheSwitch) {
    using Hook = std::function<void()> RecordingState::*;
    struct Case {
        const char* failing;
        bool onLeavingState;
        Hook hook;
        Journal expected;
        bool lobbyIsCurrent;
    };
    const Case cases[] = {
        {"exit", true, &RecordingState::onExit, {"prepare.Exit"}, false},
        {"prepare", false, &RecordingState::onPrepare, {"prepare.Exit", "lobby.Prepare"}, true},
        {"enter", false, &RecordingState::onEnter, {"prepare.Exit", "lobby.Prepare", "lobby.Enter"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        Journal caseJournal;
        RecordingState from{GameplayStates::Prepare, "prepare", caseJournal};
        RecordingState to{GameplayStates::Lobby, "lobby", caseJournal};
        BaseStateMachine<GameplayStates> caseMachine;
        caseMachine.InitiateStateMachine({&from, &to});
        caseMachine.SwitchToState(GameplayStates::Prepare);
        caseJournal.clear();
        (c.onLeavingState ? from : to).*c.hook = [] { throw std::runtime_error("broken"); };

        EXPECT_THROW(caseMachine.SwitchToState(GameplayStates::Lobby), std::runtime_error);

        EXPECT_EQ(caseJournal, c.expected);
        EXPECT_EQ(caseMachine.Current(), c.lobbyIsCurrent ? static_cast<IState<GameplayStates>*>(&to) : &from);
    }
}

TEST_F(StateMachineTest, CompleteStateInvokesOnlyTheLatestStoredCallback) {
    prepare.Complete();  // nothing stored: does nothing

    int first = 0;
    int second = 0;
    prepare.IninCompletationStateCallback([&first] { ++first; });
    prepare.IninCompletationStateCallback([&second] { ++second; });
    prepare.Complete();
    prepare.Complete();

    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST(StateKeys, PrintByName) {
    EXPECT_EQ(
        Engine::Format("{0} {1}", Core::States::ApplicationStates::Loading, Core::States::ApplicationStates::Gameplay),
        "Loading Gameplay");
    EXPECT_EQ(Engine::Format("{0} {1} {2} {3}", GameplayStates::Prepare, GameplayStates::Lobby, GameplayStates::Game,
                             GameplayStates::Finish),
              "Prepare Lobby Game Finish");
    EXPECT_EQ(static_cast<int32_t>(GameplayStates::Finish), 3);
}

}  // namespace
