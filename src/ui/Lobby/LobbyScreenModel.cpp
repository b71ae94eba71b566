#include "ui/Lobby/LobbyScreenModel.h"

#include "player/records/MoneyType.h"

LobbyScreenModel::LobbyScreenModel(Core::PlayerModule::IPlayer& player)
    : _moneyValue(&player.Wallet().GetMoneyProperty(Core::PlayerModule::MoneyType::Coins)),
      _levelProgressValue(&player.LevelProgression().CurrentLevel()) {}
