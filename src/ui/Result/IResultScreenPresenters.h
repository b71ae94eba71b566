#pragma once
// The result presenters' contracts, as the finish state holds them: each takes the reward before
// its screen is shown, and turns its button into the next step of the level loop.

#include <cstdint>

#include "ui/MVP/IPresenter.h"

class WinScreenModel;
class FailScreenModel;

namespace Core::UI {
class WinScreenView;
class FailScreenView;
}  // namespace Core::UI

namespace Core::MVP {

class WinScreenProxyView;
class FailScreenProxyView;

class IWinScreenPresenter : public IPresenter<WinScreenModel, WinScreenProxyView, UI::WinScreenView> {
public:
    virtual void OnNextTap() = 0;
    // Notifies even when the amount equals the last one, so the label is always rewritten.
    virtual void AddCoinsToLevelComplete(int32_t coins) = 0;
};

class IFailScreenPresenter : public IPresenter<FailScreenModel, FailScreenProxyView, UI::FailScreenView> {
public:
    virtual void OnRetryTap() = 0;
    // Notifies even when the amount equals the last one.
    virtual void AddCoinsLevelFaild(int32_t coins) = 0;
};

}  // namespace Core::MVP
