#pragma once
// The commands the factories make: the three taps that switch the gameplay machine, and the two
// that post the arena's requests on the event bus (with the command as the sender). A command
// observes the machine it was given, which outlives it.

#include "core/States/GameplayStates.h"
#include "core/States/IStateMachine.h"
#include "ui/Loader/ICommand.h"

namespace Core::View::Presenters {

using GameplayMachine = States::IStateMachine<States::GameplayStates>;

// Switches to Game.
class TapToPlayCommand final : public ICommand {
public:
    explicit TapToPlayCommand(GameplayMachine& machine) : _gameplayStateMachine(machine) {}
    void Execute() override;

private:
    GameplayMachine& _gameplayStateMachine;
};

// Switches to Prepare.
class NextLevelTapCommand final : public ICommand {
public:
    explicit NextLevelTapCommand(GameplayMachine& machine) : _gameplayStateMachine(machine) {}
    void Execute() override;

private:
    GameplayMachine& _gameplayStateMachine;
};

// Switches to Prepare.
class RetryLevelTapCommand final : public ICommand {
public:
    explicit RetryLevelTapCommand(GameplayMachine& machine) : _gameplayStateMachine(machine) {}
    void Execute() override;

private:
    GameplayMachine& _gameplayStateMachine;
};

// Posts AddSolderInCellEvent.
class AddNewSolderCommanda final : public ICommand {
public:
    void Execute() override;
};

// Posts StartFightEvent.
class FigtiStartCommanda final : public ICommand {
public:
    void Execute() override;
};

}  // namespace Core::View::Presenters
