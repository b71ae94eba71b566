#include "ui/Lobby/LobbyScreenUseCases.h"

#include "core/Events/EventAggregator.h"
#include "core/Events/GameEvents.h"

namespace Core::View::Presenters {

void LobbyScreenUseCases::OnStartButtonClick() {
    _gameplayStateMachine.SwitchToState(States::GameplayStates::Game);
    Events::EventAggregator::Post(this, Events::GameStartEvent{});
}

}  // namespace Core::View::Presenters
