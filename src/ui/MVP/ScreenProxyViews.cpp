#include "ui/MVP/ScreenProxyViews.h"

#include "ui/Gameplay/GameplayScreenView.h"
#include "ui/Lobby/LobbyScreenView.h"
#include "ui/Result/FailScreenView.h"
#include "ui/Result/WinScreenView.h"
#include "ui/UIManager.h"

namespace Core::MVP {

void GameScreenProxyView::Prepare() {
    SetView(_uIManager.GetView<UI::GameplayScreenView>());
}

void WinScreenProxyView::Prepare() {
    SetView(_uIManager.GetView<UI::WinScreenView>());
}

void FailScreenProxyView::Prepare() {
    SetView(_uIManager.GetView<UI::FailScreenView>());
}

void LobbyScreenProxyView::Prepare() {
    SetView(_uIManager.GetView<LobbyScreenView>());
}

}  // namespace Core::MVP
