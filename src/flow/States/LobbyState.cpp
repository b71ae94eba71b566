/*
 * Ties the lobby screen's visibility to the time this state is current, and requests no state
 * change itself.
 */
#include "flow/States/LobbyState.h"

#include "platform/base/Log.h"
#include "ui/Lobby/ILobbyScreenPresenter.h"

namespace Core::States {

LobbyState::LobbyState(MVP::ILobbyScreenPresenter& lobbyScreenPresenter,
                       PlayerModule::ILevelProgression& levelProgression)
    : _lobbyScreenPresenter(lobbyScreenPresenter), _levelProgression(levelProgression) {
    // Done here and not in Enter, so coming back to the lobby does not initialise the presenter
    // again.
    _lobbyScreenPresenter.Init();
}

void LobbyState::Enter() {
    Engine::Log::Info("LobbyState == enter");
    _lobbyScreenPresenter.Show();
}

void LobbyState::Exit() {
    Engine::Log::Info("LobbyState == exit");
    _lobbyScreenPresenter.Hide();
}

}  // namespace Core::States
