#pragma once
// What each of the game's screen views offers, as the template loader's factories ask for it
// (Factory.h). The game's own screen views implement these.

#include <cstdint>

#include "ui/IView.h"

namespace Core::View {

class ILobbyScreenView : public virtual IView {
public:
    virtual void SetCoinsValue(int32_t money) = 0;
    virtual void SetLevelsProgress(int32_t level) = 0;
};

class IGameplayScreenView : public virtual IView {
public:
    virtual void SetAdditionalFreeSoldiersFromTheLevel(bool status) = 0;
    virtual void SetCountFreeSolderAdd(int32_t count) = 0;
    virtual void SetTexAddNewSolderCoins(int32_t price) = 0;
    virtual void SetLeveProgress(bool status) = 0;
    virtual void SetCoinsValue(int32_t money) = 0;
    virtual void SetProgressValue(int32_t level) = 0;
    virtual void SetButtonFight(bool status) = 0;
    virtual void SetButtonAddSolder(bool status) = 0;
    virtual void OnFigtinStartButtonHandler() = 0;
    virtual void OnAddSolderButtonHandler() = 0;
};

class IWinScreenView : public virtual IView {
public:
    virtual void SetCoinsValue(int32_t money) = 0;
    virtual void SetProgressValue(int32_t level) = 0;
    virtual void SetCoinsLevelComplid(int32_t coins) = 0;
};

class IFailScreenView : public virtual IView {
public:
    virtual void AddCoinsLevelFaild(int32_t coins) = 0;
};

}  // namespace Core::View
