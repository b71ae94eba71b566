#pragma once
// What the lobby's tap does: the level starts.

#include "core/States/GameplayStates.h"
#include "core/States/IStateMachine.h"
#include "platform/di/DiDependencies.h"

namespace Core::View::Presenters {

class LobbyScreenUseCases final {
public:
    using Dependencies = Engine::Deps<States::IStateMachine<States::GameplayStates>>;
    explicit LobbyScreenUseCases(States::IStateMachine<States::GameplayStates>& gameplayStateMachine)
        : _gameplayStateMachine(gameplayStateMachine) {}

    // Switches the gameplay machine to Game, then posts GameStartEvent: the game state is
    // already entered when the event's subscribers run.
    void OnStartButtonClick();

private:
    States::IStateMachine<States::GameplayStates>& _gameplayStateMachine;
};

}  // namespace Core::View::Presenters
