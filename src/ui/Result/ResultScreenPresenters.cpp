#include "ui/Result/ResultScreenPresenters.h"

#include "ui/MVP/ScreenProxyViews.h"
#include "ui/Result/FailScreenModel.h"
#include "ui/Result/FailScreenView.h"
#include "ui/Result/ResultScreenUseCases.h"
#include "ui/Result/WinScreenModel.h"
#include "ui/Result/WinScreenView.h"

namespace Core::View::Presenters {

namespace {

// The setter called once with the current value, then on every change.
template <class TView>
void Bind(TView& view, UI::IntProperty& property, void (TView::*setter)(int32_t)) {
    (view.*setter)(property.Value());
    property.OnValueChanged().Subscribe(&view, setter);
}

}  // namespace

void WinScreenPresenter::OnNextTap() {
    _useCases.OnNextButtonTap();
}

void WinScreenPresenter::AddCoinsToLevelComplete(int32_t coins) {
    _model.AddCoinslevelComplit().SetValue(coins, true);
}

void WinScreenPresenter::Show() {
    if (UI::WinScreenView* view = _proxyView.View()) {
        view->Show();
    }
}

void WinScreenPresenter::Hide() {
    if (UI::WinScreenView* view = _proxyView.View()) {
        view->Hide();
    }
}

void WinScreenPresenter::Init() {
    if (!_proxyView.IsPrepared()) {
        _proxyView.Prepare();
        if (UI::WinScreenView* view = _proxyView.View()) {
            Bind(*view, _model.MoneyValue(), &UI::WinScreenView::SetCoinsValue);
            Bind(*view, _model.levelProgressValue(), &UI::WinScreenView::SetProgressValue);
            Bind(*view, _model.AddCoinslevelComplit(), &UI::WinScreenView::SetCoinsLevelComplid);
            view->InitButtonCallbacks([this] { OnNextTap(); });
        }
    }
    if (UI::WinScreenView* view = _proxyView.View()) {
        view->InitPresenter(this);
    }
}

void FailScreenPresenter::OnRetryTap() {
    _useCases.OnNextTap();
}

void FailScreenPresenter::AddCoinsLevelFaild(int32_t coins) {
    _model.AddCoinslevelFaild().SetValue(coins, true);
}

void FailScreenPresenter::Show() {
    if (UI::FailScreenView* view = _proxyView.View()) {
        view->Show();
    }
}

void FailScreenPresenter::Hide() {
    if (UI::FailScreenView* view = _proxyView.View()) {
        view->Hide();
    }
}

void FailScreenPresenter::Init() {
    if (!_proxyView.IsPrepared()) {
        _proxyView.Prepare();
        if (UI::FailScreenView* view = _proxyView.View()) {
            Bind(*view, _model.AddCoinslevelFaild(), &UI::FailScreenView::AddCoinsLevelFaild);
            view->InitButtonCallbacks([this] { OnRetryTap(); });
        }
    }
    if (UI::FailScreenView* view = _proxyView.View()) {
        view->InitPresenter(this);
    }
}

}  // namespace Core::View::Presenters
