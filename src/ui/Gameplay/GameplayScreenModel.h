#pragma once
// What the gameplay screen shows, as the player's own properties (not copies): every change to
// the player's data reaches the screen without further code. A single instance of the DI
// container; it observes the player's data, which outlive it.

#include "platform/di/DiDependencies.h"
#include "player/IPlayer.h"
#include "ui/Gameplay/IGameplayScreenModel.h"

class GameplayScreenModel final : public Core::View::IGameplayScreenModel {
public:
    using Dependencies = Engine::Deps<Core::PlayerModule::IPlayer>;
    explicit GameplayScreenModel(Core::PlayerModule::IPlayer& player);

    IGameplayScreenModel& Data() override { return *this; }

    Core::UI::IntProperty& MoneyValue() const override { return *_moneyValue; }
    void SetMoneyValue(Core::UI::IntProperty& property) override { _moneyValue = &property; }
    Core::UI::IntProperty& levelProgressValue() const override { return *_levelProgressValue; }
    void SetLevelProgressValue(Core::UI::IntProperty& property) override { _levelProgressValue = &property; }
    Core::UI::IntProperty& CountFreeSoldercCount() const override { return *_countFreeSoldercCount; }
    Core::UI::IntProperty& AmmontAtLeveAddNewSoldedr() const override { return *_ammontAtLeveAddNewSoldedr; }

private:
    Core::UI::IntProperty* _moneyValue;
    Core::UI::IntProperty* _levelProgressValue;
    Core::UI::IntProperty* _countFreeSoldercCount;
    Core::UI::IntProperty* _ammontAtLeveAddNewSoldedr;
};
