#include "ui/Gameplay/GameplayScreenPresenter.h"

#include "ui/Gameplay/GameplayScreenModel.h"
#include "ui/Gameplay/GameplayScreenUseCases.h"
#include "ui/Gameplay/GameplayScreenView.h"
#include "ui/MVP/ScreenProxyViews.h"

namespace Core::View::Presenters {

using UI::GameplayScreenView;

void GameplayScreenPresenter::SetAdditionalFreeSoldiersFromTheLevel(bool status) {
    if (GameplayScreenView* view = _proxyView.View()) {
        view->SetAdditionalFreeSoldiersFromTheLevel(status);
    }
}

void GameplayScreenPresenter::SetlevelProgress(bool status) {
    if (GameplayScreenView* view = _proxyView.View()) {
        view->SetLeveProgress(status);
    }
}

void GameplayScreenPresenter::SetButtonFight(bool status) {
    if (GameplayScreenView* view = _proxyView.View()) {
        view->SetButtonFight(status);
    }
}

void GameplayScreenPresenter::SetButtonAddSolder(bool status) {
    if (GameplayScreenView* view = _proxyView.View()) {
        view->SetButtonAddSolder(status);
    }
}

void GameplayScreenPresenter::OnFightingStart() {
    // A fight started under the add-soldier hint ends the hint: it must not dim the fight.
    if (GameplayScreenView* view = _proxyView.View()) {
        view->HideAddSoldierTutorial();
    }
    _useCases.StartFightHandler();
}

void GameplayScreenPresenter::OnAddSolder() {
    _useCases.AddSolderHandler();
}

void GameplayScreenPresenter::ShowAddSoldierTutor() {
    if (GameplayScreenView* view = _proxyView.View()) {
        view->ShowAddSoldierTutorial();
    }
}

void GameplayScreenPresenter::ShowMergeTutor(const glm::vec3& viewportPos) {
    if (GameplayScreenView* view = _proxyView.View()) {
        view->ShowMergeTutorial(viewportPos);
    }
}

void GameplayScreenPresenter::StopTutor() {
    if (GameplayScreenView* view = _proxyView.View()) {
        view->StopTutor();
    }
}

void GameplayScreenPresenter::Show() {
    if (GameplayScreenView* view = _proxyView.View()) {
        view->Show();
    }
}

void GameplayScreenPresenter::Hide() {
    if (GameplayScreenView* view = _proxyView.View()) {
        view->Hide();
    }
}

void GameplayScreenPresenter::Init() {
    if (!_proxyView.IsPrepared()) {
        _proxyView.Prepare();
        if (GameplayScreenView* view = _proxyView.View()) {
            view->InitStartButtonCallback([this] { OnFightingStart(); }, [this] { OnAddSolder(); });
            const auto bind = [view](Core::UI::IntProperty& property, void (GameplayScreenView::*setter)(int32_t)) {
                (view->*setter)(property.Value());
                property.OnValueChanged().Subscribe(view, setter);
            };
            bind(_model.MoneyValue(), &GameplayScreenView::SetCoinsValue);
            bind(_model.levelProgressValue(), &GameplayScreenView::SetProgressValue);
            bind(_model.CountFreeSoldercCount(), &GameplayScreenView::SetCountFreeSolderAdd);
            bind(_model.AmmontAtLeveAddNewSoldedr(), &GameplayScreenView::SetTexAddNewSolderCoins);
        }
    }
    if (GameplayScreenView* view = _proxyView.View()) {
        view->InitPresenter(this);
    }
}

}  // namespace Core::View::Presenters
