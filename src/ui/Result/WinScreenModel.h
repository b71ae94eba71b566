#pragma once
// What the win screen shows: the player's own coin and level properties, and the coins earned by
// the win, a property of its own (0 until the first win). A single instance of the DI container;
// it observes the player's data, which outlive it.

#include "platform/di/DiDependencies.h"
#include "player/IPlayer.h"
#include "ui/Result/IResultScreenModels.h"

class WinScreenModel final : public Core::View::IWinScreenModel {
public:
    using Dependencies = Engine::Deps<Core::PlayerModule::IPlayer>;
    explicit WinScreenModel(Core::PlayerModule::IPlayer& player);

    IWinScreenModel& Data() override { return *this; }

    Core::UI::IntProperty& MoneyValue() const override { return *_moneyValue; }
    void SetMoneyValue(Core::UI::IntProperty& property) override { _moneyValue = &property; }
    Core::UI::IntProperty& levelProgressValue() const override { return *_levelProgressValue; }
    void SetLevelProgressValue(Core::UI::IntProperty& property) override { _levelProgressValue = &property; }
    Core::UI::IntProperty& AddCoinslevelComplit() const override { return _addCoinslevelComplit; }

private:
    Core::UI::IntProperty* _moneyValue;
    Core::UI::IntProperty* _levelProgressValue;
    mutable Core::UI::IntProperty _addCoinslevelComplit{0};
};
