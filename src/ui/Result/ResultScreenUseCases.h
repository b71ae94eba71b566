#pragma once
// What the result screens' buttons do. Next level: the gameplay machine prepares the next level.
// Retry: the gameplay machine prepares the level again, then the application machine reloads
// the stored data and re-enters gameplay.

#include "core/States/ApplicationStates.h"
#include "core/States/GameplayStates.h"
#include "core/States/IStateMachine.h"
#include "platform/di/DiDependencies.h"

namespace Core::View::Presenters {

class WinScreenUseCases final {
public:
    using Dependencies = Engine::Deps<States::IStateMachine<States::GameplayStates>>;
    explicit WinScreenUseCases(States::IStateMachine<States::GameplayStates>& gameplayStateMachine)
        : _gameplayStateMachine(gameplayStateMachine) {}

    void OnNextButtonTap();

private:
    States::IStateMachine<States::GameplayStates>& _gameplayStateMachine;
};

class FailScreenUseCases final {
public:
    using Dependencies =
        Engine::Deps<States::IStateMachine<States::GameplayStates>, States::IStateMachine<States::ApplicationStates>>;
    FailScreenUseCases(States::IStateMachine<States::GameplayStates>& gameplayStateMachine,
                       States::IStateMachine<States::ApplicationStates>& applicationStateMachine)
        : _gameplayStateMachine(gameplayStateMachine), _applicationStateMachine(applicationStateMachine) {}

    void OnNextTap();

private:
    States::IStateMachine<States::GameplayStates>& _gameplayStateMachine;
    States::IStateMachine<States::ApplicationStates>& _applicationStateMachine;
};

}  // namespace Core::View::Presenters
