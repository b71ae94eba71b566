#pragma once
// The end of a level: reports to analytics, pays the reward, shows the win or fail screen, raises
// the level number on a win, and posts StorageEvent so the player's data are saved.

#include "core/States/BaseState.h"
#include "core/States/GameplayStates.h"
#include "flow/States/AnalyticsFront.h"
#include "platform/di/DiDependencies.h"

namespace Core::Level {
class LevelController;
}
namespace Core::MVP {
class IWinScreenPresenter;
class IFailScreenPresenter;
}  // namespace Core::MVP
namespace Core::PlayerModule {
class ILevelProgression;
class IPlayer;
class IWallet;
}  // namespace Core::PlayerModule
namespace Core::Gameplay {
class IRewardManager;
}

namespace Core::States {

class FinishState final : public BaseState<GameplayStates> {
public:
    using Dependencies = Engine::Deps<Engine::Id<Level::LevelController, "LevelController">, MVP::IWinScreenPresenter,
                                      MVP::IFailScreenPresenter, PlayerModule::IPlayer, Gameplay::IRewardManager>;

    FinishState(Level::LevelController& levelController, MVP::IWinScreenPresenter& levelCompletedPresenter,
                MVP::IFailScreenPresenter& levelFailedPresenter, PlayerModule::IPlayer& player,
                Gameplay::IRewardManager& rewardManager);

    GameplayStates State() const override { return GameplayStates::Finish; }
    void Enter() override;
    void Exit() override;

private:
    Level::LevelController& _levelController;
    MVP::IWinScreenPresenter& _levelCompletedPresenter;
    MVP::IFailScreenPresenter& _levelFailedPresenter;
    PlayerModule::IWallet& _wallet;
    PlayerModule::ILevelProgression& _levelProgression;
    Gameplay::IRewardManager& _rewardManager;
    AnalyticsFront _analyticManager;
};

}  // namespace Core::States
