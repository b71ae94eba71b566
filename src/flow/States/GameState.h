#pragma once
// The runner and arena phases of a level, up to the end of the fight: connects the gameplay
// screen to the level controller's button hooks, starts the runner, and three seconds of game
// time after GameFinishEvent switches to Finish.

#include "core/Events/GameEvents.h"
#include "core/States/BaseState.h"
#include "core/States/GameplayStates.h"
#include "flow/States/AnalyticsFront.h"
#include "platform/di/DiDependencies.h"

namespace Core::Level {
class LevelController;
}
namespace Core::MVP {
class IGameplayScreenPresenter;
}
namespace Core::PlayerModule {
class IPlayer;
}

namespace Core::States {

class TutorController;

class GameState final : public BaseState<GameplayStates> {
public:
    static constexpr float FinishDelaySeconds = 3.0f;

    using Dependencies =
        Engine::Deps<Engine::Id<Level::LevelController, "LevelController">, MVP::IGameplayScreenPresenter,
                     PlayerModule::IPlayer, Engine::Id<TutorController, "TutorController">>;

    GameState(Level::LevelController& levelController, MVP::IGameplayScreenPresenter& gameplayScreenPresenter,
              PlayerModule::IPlayer& player, TutorController& tutorController);

    GameplayStates State() const override { return GameplayStates::Game; }
    void Enter() override;
    void Exit() override;

private:
    void OnGameFinishHandler(const void* sender, const Events::GameFinishEvent& eventData);

    Level::LevelController& _levelController;
    MVP::IGameplayScreenPresenter& _gameplayScreenPresenter;
    PlayerModule::IPlayer& _player;
    TutorController& _tutorController;
    AnalyticsFront _analyticManager;
};

}  // namespace Core::States
