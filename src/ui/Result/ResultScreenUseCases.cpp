#include "ui/Result/ResultScreenUseCases.h"

namespace Core::View::Presenters {

void WinScreenUseCases::OnNextButtonTap() {
    _gameplayStateMachine.SwitchToState(States::GameplayStates::Prepare);
}

void FailScreenUseCases::OnNextTap() {
    _gameplayStateMachine.SwitchToState(States::GameplayStates::Prepare);
    _applicationStateMachine.SwitchToState(States::ApplicationStates::Loading);
}

}  // namespace Core::View::Presenters
