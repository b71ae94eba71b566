/*
 * Lasts from the start of play to the switch to Finish. Entering wires three level controller
 * values to the gameplay screen, sets the player moving and shows the screen; exiting hides it and
 * takes the same three bindings away again. The end arrives as an event, and its handler only
 * schedules the change of state, so this state stays current during the wait. The presenter is
 * initialised once, at construction, and then shown and hidden on each visit.
 */
#include "flow/States/GameState.h"

#include "analytics/AnalyticManager.h"
#include "core/Events/EventAggregator.h"
#include "core/States/IStateMachine.h"
#include "core/Tools/RoutineManager.h"
#include "level/LevelController.h"
#include "platform/base/Log.h"
#include "player/IPlayer.h"
#include "ui/Gameplay/IGameplayScreenPresenter.h"

namespace Core::States {

using Presenter = MVP::IGameplayScreenPresenter;

GameState::GameState(Level::LevelController& levelController, MVP::IGameplayScreenPresenter& gameplayScreenPresenter,
                     PlayerModule::IPlayer& player, TutorController& tutorController)
    : _levelController(levelController),
      _gameplayScreenPresenter(gameplayScreenPresenter),
      _player(player),
      _tutorController(tutorController) {
    _gameplayScreenPresenter.Init();
}

void GameState::Enter() {
    Events::EventAggregator::Subscribe<Events::GameFinishEvent>(this, &GameState::OnGameFinishHandler);
    // Analytics is optional: with none available the level start goes unreported and the rest of
    // the entry runs as usual.
    if (AnalyticManager* analytics = _analyticManager.Get()) {
        analytics->StartLevel(_player.LevelProgression().CurrentLevel().Value());
    }
    // Bound before the player is set moving, so that a change raised from that point on reaches
    // the screen.
    _levelController.FithigButtonActiv.Subscribe(&_gameplayScreenPresenter, &Presenter::SetButtonFight);
    _levelController.AddButtonActiv.Subscribe(&_gameplayScreenPresenter, &Presenter::SetButtonAddSolder);
    _levelController.CountFreeSolderInLevelActiv.Subscribe(&_gameplayScreenPresenter,
                                                           &Presenter::SetAdditionalFreeSoldiersFromTheLevel);
    Engine::Log::Info("GameState == enter");
    _levelController.SetPlayerIsMoving(true);
    _gameplayScreenPresenter.Show();
}

void GameState::Exit() {
    Events::EventAggregator::Unsubscribe<Events::GameFinishEvent>(this, &GameState::OnGameFinishHandler);
    Engine::Log::Info("GameState == exit");
    _gameplayScreenPresenter.Hide();
    // Called while the three bindings still exist, so a value changed during this call can still
    // reach the presenter.
    _levelController.OnGameStateExit();
    _levelController.FithigButtonActiv.Unsubscribe(&_gameplayScreenPresenter, &Presenter::SetButtonFight);
    _levelController.AddButtonActiv.Unsubscribe(&_gameplayScreenPresenter, &Presenter::SetButtonAddSolder);
    _levelController.CountFreeSolderInLevelActiv.Unsubscribe(&_gameplayScreenPresenter,
                                                             &Presenter::SetAdditionalFreeSoldiersFromTheLevel);
}

void GameState::OnGameFinishHandler(const void*, const Events::GameFinishEvent&) {
    // The delayed action captures the machine pointer and not this state, so the machine must
    // still exist when the delay ends.
    IStateMachine<GameplayStates>* machine = stateMachine();
    Tools::RoutineManager::DelayAction(FinishDelaySeconds,
                                       [machine] { machine->SwitchToState(GameplayStates::Finish); });
}

}  // namespace Core::States
