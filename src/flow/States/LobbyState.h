#pragma once
// Shows the lobby and waits for the player's start tap (the lobby's use case switches to Game).

#include "core/States/BaseState.h"
#include "core/States/GameplayStates.h"
#include "platform/di/DiDependencies.h"

namespace Core::MVP {
class ILobbyScreenPresenter;
}
namespace Core::PlayerModule {
class ILevelProgression;
}

namespace Core::States {

class LobbyState final : public BaseState<GameplayStates> {
public:
    using Dependencies = Engine::Deps<MVP::ILobbyScreenPresenter, PlayerModule::ILevelProgression>;

    LobbyState(MVP::ILobbyScreenPresenter& lobbyScreenPresenter, PlayerModule::ILevelProgression& levelProgression);

    GameplayStates State() const override { return GameplayStates::Lobby; }
    void Enter() override;
    void Exit() override;

private:
    MVP::ILobbyScreenPresenter& _lobbyScreenPresenter;
    // Injected with the state, though nothing in the lobby reads it.
    [[maybe_unused]] PlayerModule::ILevelProgression& _levelProgression;
};

}  // namespace Core::States
