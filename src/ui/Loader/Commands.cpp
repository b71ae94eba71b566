/*
 * Turns each command into a single call: the tap commands ask their gameplay machine for a state,
 * while the arena commands post an empty event. Next level and retry both lead to Prepare, so that
 * state cannot tell them apart by the request.
 */
#include "ui/Loader/Commands.h"

#include "core/Events/EventAggregator.h"
#include "core/Events/GameEvents.h"

namespace Core::View::Presenters {

void TapToPlayCommand::Execute() {
    _gameplayStateMachine.SwitchToState(States::GameplayStates::Game);
}

void NextLevelTapCommand::Execute() {
    _gameplayStateMachine.SwitchToState(States::GameplayStates::Prepare);
}

void RetryLevelTapCommand::Execute() {
    _gameplayStateMachine.SwitchToState(States::GameplayStates::Prepare);
}

void AddNewSolderCommanda::Execute() {
    Events::EventAggregator::Post(this, Events::AddSolderInCellEvent{});
}

void FigtiStartCommanda::Execute() {
    Events::EventAggregator::Post(this, Events::StartFightEvent{});
}

}  // namespace Core::View::Presenters
