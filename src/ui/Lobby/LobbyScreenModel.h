#pragma once
// What the lobby shows: the coin balance and the level number, the player's own properties.
// A single instance of the DI container; it observes the player's data, which outlive it.

#include "core/IntProperty.h"
#include "platform/di/DiDependencies.h"
#include "player/IPlayer.h"
#include "ui/IModel.h"

class LobbyScreenModel final : public Core::View::IModel<> {
public:
    using Dependencies = Engine::Deps<Core::PlayerModule::IPlayer>;
    explicit LobbyScreenModel(Core::PlayerModule::IPlayer& player);

    Core::UI::IntProperty& MoneyValue() const { return *_moneyValue; }
    Core::UI::IntProperty& levelProgressValue() const { return *_levelProgressValue; }

private:
    Core::UI::IntProperty* _moneyValue;
    Core::UI::IntProperty* _levelProgressValue;
};
