#pragma once
// The win and fail presenters: they bind their models to their views and send the buttons'
// taps to their use cases. Every operation on the view does nothing while the view has not been
// found. Single instances of the DI container; their models, proxies and use cases are too.

#include "platform/di/DiDependencies.h"
#include "ui/Result/IResultScreenPresenters.h"

namespace Core::View::Presenters {

class WinScreenUseCases;
class FailScreenUseCases;

class WinScreenPresenter final : public MVP::IWinScreenPresenter {
public:
    using Dependencies = Engine::Deps<WinScreenModel, MVP::WinScreenProxyView, WinScreenUseCases>;
    WinScreenPresenter(WinScreenModel& model, MVP::WinScreenProxyView& proxyView, WinScreenUseCases& useCases)
        : _proxyView(proxyView), _useCases(useCases), _model(model) {}

    void OnNextTap() override;
    void AddCoinsToLevelComplete(int32_t coins) override;

    WinScreenModel& Model() const override { return _model; }
    MVP::WinScreenProxyView& ProxyView() const override { return _proxyView; }
    WinScreenUseCases& UseCases() const { return _useCases; }

    void Show() override;
    void Hide() override;
    // Finds the view and binds it once (the button, three labels); every call points the view
    // back here.
    void Init() override;
    void Destroy() override {}

private:
    MVP::WinScreenProxyView& _proxyView;
    WinScreenUseCases& _useCases;
    WinScreenModel& _model;
};

class FailScreenPresenter final : public MVP::IFailScreenPresenter {
public:
    using Dependencies = Engine::Deps<FailScreenModel, MVP::FailScreenProxyView, FailScreenUseCases>;
    FailScreenPresenter(FailScreenModel& model, MVP::FailScreenProxyView& proxyView, FailScreenUseCases& useCases)
        : _model(model), _proxyView(proxyView), _useCases(useCases) {}

    void OnRetryTap() override;
    void AddCoinsLevelFaild(int32_t coins) override;

    FailScreenModel& Model() const override { return _model; }
    MVP::FailScreenProxyView& ProxyView() const override { return _proxyView; }
    FailScreenUseCases& UseCases() const { return _useCases; }

    void Show() override;
    void Hide() override;
    // Finds the view and binds it once (the button, the reward label); every call points the
    // view back here.
    void Init() override;
    void Destroy() override {}

private:
    FailScreenModel& _model;
    MVP::FailScreenProxyView& _proxyView;
    FailScreenUseCases& _useCases;
};

}  // namespace Core::View::Presenters
