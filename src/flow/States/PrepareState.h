#pragma once
// Builds the level for the current level number and moves straight on to the lobby.

#include "core/States/BaseState.h"
#include "core/States/GameplayStates.h"
#include "platform/di/DiDependencies.h"

namespace Core::Level {
class LevelController;
}

namespace Core::States {

class PrepareState final : public BaseState<GameplayStates> {
public:
    using Dependencies = Engine::Deps<Engine::Id<Level::LevelController, "LevelController">>;

    explicit PrepareState(Level::LevelController& levelController) : _levelController(levelController) {}

    GameplayStates State() const override { return GameplayStates::Prepare; }
    void Enter() override;
    void Exit() override;

private:
    Level::LevelController& _levelController;
};

}  // namespace Core::States
