#pragma once
// The application's loading state: loads the player's data and hands over to the gameplay state
// at once, inside its own Enter. Its other dependencies are asked for so that the container makes
// them when this state is made, in the order the start-up relies on.

#include "core/States/ApplicationStates.h"
#include "core/States/BaseState.h"
#include "platform/di/DiDependencies.h"

namespace Core::Resourses {
class ResourceHolder;
}
namespace Core::Gameplay {
class CameraFollow;
}
namespace Core::Level {
class LevelController;
}
namespace Core::PlayerModule {
class IPlayer;
}

namespace Core::States {

class LoadingState final : public BaseState<ApplicationStates> {
public:
    using Dependencies = Engine::Deps<Resourses::ResourceHolder, Gameplay::CameraFollow,
                                      Engine::Id<Level::LevelController, "LevelController">, PlayerModule::IPlayer>;

    LoadingState(Resourses::ResourceHolder& resourceHolder, Gameplay::CameraFollow& cameraFollow,
                 Level::LevelController& levelController, PlayerModule::IPlayer& playerModule);

    ApplicationStates State() const override { return ApplicationStates::Loading; }
    void Enter() override;
    void Exit() override {}

private:
    Resourses::ResourceHolder& _resourceHolder;
    Gameplay::CameraFollow& _cameraFollow;
    Level::LevelController& _levelController;
    PlayerModule::IPlayer& _playerModule;
};

}  // namespace Core::States
