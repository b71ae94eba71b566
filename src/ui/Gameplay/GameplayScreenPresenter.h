#pragma once
// Binds the gameplay screen's model to its view, turns the FIGHT and add-soldier taps into
// events, and passes the button switches and the tutorial's hints on to the view. Every
// operation does nothing while the view has not been found. A single instance of the DI
// container; the model, proxy and use cases are too, and outlive it.

#include "platform/di/DiDependencies.h"
#include "ui/Gameplay/IGameplayScreenPresenter.h"

namespace Core::View::Presenters {

class GameplayScreenUseCases;

class GameplayScreenPresenter final : public MVP::IGameplayScreenPresenter {
public:
    using Dependencies = Engine::Deps<GameplayScreenModel, MVP::GameScreenProxyView, GameplayScreenUseCases>;
    GameplayScreenPresenter(GameplayScreenModel& model, MVP::GameScreenProxyView& proxyView,
                            GameplayScreenUseCases& useCases)
        : _model(model), _proxyView(proxyView), _useCases(useCases) {}

    void SetAdditionalFreeSoldiersFromTheLevel(bool status) override;
    // Switches the level label's group; nothing in the game calls it.
    void SetlevelProgress(bool status) override;
    void SetButtonFight(bool status) override;
    void SetButtonAddSolder(bool status) override;
    void OnFightingStart() override;
    void OnAddSolder() override;
    void ShowAddSoldierTutor() override;
    void ShowMergeTutor(const glm::vec3& viewportPos) override;
    void StopTutor() override;

    GameplayScreenModel& Model() const override { return _model; }
    MVP::GameScreenProxyView& ProxyView() const override { return _proxyView; }
    GameplayScreenUseCases& UseCases() const { return _useCases; }

    void Show() override;
    void Hide() override;
    // Finds the view and binds it once (tap actions, four labels); every call points the view
    // back here.
    void Init() override;
    void Destroy() override {}

private:
    GameplayScreenModel& _model;
    MVP::GameScreenProxyView& _proxyView;
    GameplayScreenUseCases& _useCases;
};

}  // namespace Core::View::Presenters
