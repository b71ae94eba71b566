/*
 * Chains two steps on entry, player data and then the switch, and only stores its other three
 * references.
 */
#include "flow/States/LoadingState.h"

#include "core/States/IStateMachine.h"
#include "player/IPlayer.h"

namespace Core::States {

LoadingState::LoadingState(Resourses::ResourceHolder& resourceHolder, Gameplay::CameraFollow& cameraFollow,
                           Level::LevelController& levelController, PlayerModule::IPlayer& playerModule)
    : _resourceHolder(resourceHolder),
      _cameraFollow(cameraFollow),
      _levelController(levelController),
      _playerModule(playerModule) {}

void LoadingState::Enter() {
    // Must precede the switch: the gameplay state prepares a level as soon as it is entered.
    _playerModule.Load();
    stateMachine()->SwitchToState(ApplicationStates::Gameplay);
}

}  // namespace Core::States
