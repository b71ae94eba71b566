#pragma once
// The application's gameplay state: owns the gameplay machine (prepare, lobby, game, finish).
// Its constructor builds that machine: resolving the four states runs their constructors, which
// initialise the screen presenters and start the tutorial, before any player data is loaded.

#include "core/States/ApplicationStates.h"
#include "core/States/BaseState.h"
#include "core/States/GameplayStates.h"
#include "core/States/IStateMachine.h"
#include "platform/di/DiDependencies.h"

namespace Engine {
class DiContainer;
}
namespace Core::Level {
class LevelController;
}
namespace Core::PlayerModule {
class ILevelProgression;
}

namespace Core::States {

class GameplayState final : public BaseState<ApplicationStates> {
public:
    using Dependencies = Engine::Deps<Engine::Id<Level::LevelController, "LevelController">,
                                      PlayerModule::ILevelProgression, Engine::DiContainer>;

    GameplayState(Level::LevelController& levelController, PlayerModule::ILevelProgression& levelProgression,
                  Engine::DiContainer& container);

    ApplicationStates State() const override { return ApplicationStates::Gameplay; }
    void Enter() override;
    // The gameplay machine keeps its current state.
    void Exit() override {}

    IStateMachine<GameplayStates>& GameplayStateMachine() const { return *_gameplayStateMachine; }

private:
    IStateMachine<GameplayStates>* _gameplayStateMachine = nullptr;
    Level::LevelController& _levelController;
    Engine::DiContainer& _container;
    PlayerModule::ILevelProgression& _levelProgression;
};

}  // namespace Core::States
