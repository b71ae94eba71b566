#include "ui/ScreenBindings.h"

#include "platform/di/DiContainer.h"
#include "ui/Gameplay/GameplayScreenModel.h"
#include "ui/Gameplay/GameplayScreenPresenter.h"
#include "ui/Gameplay/GameplayScreenUseCases.h"
#include "ui/Lobby/LobbyScreenModel.h"
#include "ui/Lobby/LobbyScreenPresenter.h"
#include "ui/Lobby/LobbyScreenUseCases.h"
#include "ui/MVP/ScreenProxyViews.h"
#include "ui/Result/FailScreenModel.h"
#include "ui/Result/ResultScreenPresenters.h"
#include "ui/Result/ResultScreenUseCases.h"
#include "ui/Result/WinScreenModel.h"
#include "ui/UIManager.h"

namespace Core::UI {

void InstallScreenBindings(Engine::DiContainer& container) {
    using namespace Core::View::Presenters;

    container.Bind<GameplayScreenModel>().ToSingle();
    container.Bind<GameplayScreenUseCases>().ToSingle();
    container.Bind<MVP::GameScreenProxyView>().ToSingle();
    container.Bind<MVP::IGameplayScreenPresenter>().ToSingle<GameplayScreenPresenter>();

    container.Bind<LobbyScreenModel>().ToSingle();
    container.Bind<LobbyScreenUseCases>().ToSingle();
    container.Bind<MVP::LobbyScreenProxyView>().ToSingle();
    container.Bind<MVP::ILobbyScreenPresenter>().ToSingle<LobbyScreenPresenter>();

    container.Bind<WinScreenModel>().ToSingle();
    container.Bind<WinScreenUseCases>().ToSingle();
    container.Bind<MVP::WinScreenProxyView>().ToSingle();
    container.Bind<MVP::IWinScreenPresenter>().ToSingle<WinScreenPresenter>();

    container.Bind<FailScreenModel>().ToSingle();
    container.Bind<FailScreenUseCases>().ToSingle();
    container.Bind<MVP::FailScreenProxyView>().ToSingle();
    container.Bind<MVP::IFailScreenPresenter>().ToSingle<FailScreenPresenter>();
}

}  // namespace Core::UI
