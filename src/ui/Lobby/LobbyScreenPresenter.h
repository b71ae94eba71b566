#pragma once
// Binds the lobby's model to its view and turns the player's touch into the level start.
// A single instance of the DI container; the model, use cases and proxy are too, and outlive it.

#include "platform/di/DiDependencies.h"
#include "ui/Lobby/ILobbyScreenPresenter.h"

namespace Core::MVP {
class LobbyScreenProxyView;
}

namespace Core::View::Presenters {

class LobbyScreenUseCases;

class LobbyScreenPresenter final : public MVP::ILobbyScreenPresenter {
public:
    using Dependencies = Engine::Deps<LobbyScreenModel, LobbyScreenUseCases, MVP::LobbyScreenProxyView>;
    LobbyScreenPresenter(LobbyScreenModel& model, LobbyScreenUseCases& useCases, MVP::LobbyScreenProxyView& proxyView)
        : _model(model), _useCases(useCases), _proxyView(proxyView) {}

    LobbyScreenModel& Model() const override { return _model; }
    MVP::LobbyScreenProxyView& ProxyView() const override { return _proxyView; }
    LobbyScreenUseCases& UseCases() const { return _useCases; }

    void Show() override;
    void Hide() override;
    // Finds the view and binds it once; every call points the view back here and pushes the
    // current coins and level again.
    void Init() override;
    void Destroy() override {}

    void OnPlayTap();

private:
    LobbyScreenModel& _model;
    LobbyScreenUseCases& _useCases;
    MVP::LobbyScreenProxyView& _proxyView;
};

}  // namespace Core::View::Presenters
