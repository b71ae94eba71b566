#include "ui/Lobby/LobbyScreenPresenter.h"

#include "ui/Lobby/LobbyScreenModel.h"
#include "ui/Lobby/LobbyScreenUseCases.h"
#include "ui/Lobby/LobbyScreenView.h"
#include "ui/MVP/ScreenProxyViews.h"

namespace Core::View::Presenters {

void LobbyScreenPresenter::Show() {
    if (MVP::LobbyScreenView* view = _proxyView.View()) {
        view->Show();
    }
}

void LobbyScreenPresenter::Hide() {
    if (MVP::LobbyScreenView* view = _proxyView.View()) {
        view->Hide();
    }
}

void LobbyScreenPresenter::Init() {
    if (!_proxyView.IsPrepared()) {
        _proxyView.Prepare();
        if (MVP::LobbyScreenView* view = _proxyView.View()) {
            view->InitStartButtonCallback([this] { OnPlayTap(); });
            _model.levelProgressValue().OnValueChanged().Subscribe(view, &MVP::LobbyScreenView::SetLevelsProgress);
            _model.MoneyValue().OnValueChanged().Subscribe(view, &MVP::LobbyScreenView::SetCoinsValue);
        }
    }
    MVP::LobbyScreenView* view = _proxyView.View();
    if (view == nullptr) {
        return;  // not registered: the registry has logged it
    }
    view->InitPresenter(this);
    view->SetCoinsValue(_model.MoneyValue().Value());
    view->SetLevelsProgress(_model.levelProgressValue().Value());
}

void LobbyScreenPresenter::OnPlayTap() {
    _useCases.OnStartButtonClick();
}

}  // namespace Core::View::Presenters
