#pragma once
// The proxy views of the game's four screens: each finds its screen view in the view registry.
// Single instances built by the DI container from the scene's registry.

#include "platform/di/DiDependencies.h"
#include "ui/MVP/IProxyView.h"

namespace Core::UI {
class UIManager;
class GameplayScreenView;
class WinScreenView;
class FailScreenView;
}  // namespace Core::UI

namespace Core::MVP {

class LobbyScreenView;

class GameScreenProxyView final : public BaseProxyView<UI::GameplayScreenView> {
public:
    using Dependencies = Engine::Deps<UI::UIManager>;
    using BaseProxyView::BaseProxyView;
    void Prepare() override;
};

class WinScreenProxyView final : public BaseProxyView<UI::WinScreenView> {
public:
    using Dependencies = Engine::Deps<UI::UIManager>;
    using BaseProxyView::BaseProxyView;
    void Prepare() override;
};

class FailScreenProxyView final : public BaseProxyView<UI::FailScreenView> {
public:
    using Dependencies = Engine::Deps<UI::UIManager>;
    using BaseProxyView::BaseProxyView;
    void Prepare() override;
};

class LobbyScreenProxyView final : public BaseProxyView<LobbyScreenView> {
public:
    using Dependencies = Engine::Deps<UI::UIManager>;
    using BaseProxyView::BaseProxyView;
    void Prepare() override;
};

}  // namespace Core::MVP
