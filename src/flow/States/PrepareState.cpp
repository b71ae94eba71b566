/*
 * Has the level controller ready the next level, then leaves within the same call.
 */
#include "flow/States/PrepareState.h"

#include "core/States/IStateMachine.h"
#include "level/LevelController.h"
#include "platform/base/Log.h"

namespace Core::States {

void PrepareState::Enter() {
    Engine::Log::Info("Prepare State == enter");
    _levelController.PrepareNextLevel();
    _levelController.OnPrepareStateEnter();
    // Comes last because this leaves the state from inside its own Enter.
    stateMachine()->SwitchToState(GameplayStates::Lobby);
}

void PrepareState::Exit() {
    Engine::Log::Info("Prepare State == Exit");
}

}  // namespace Core::States
