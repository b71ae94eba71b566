#include "ui/Result/WinScreenModel.h"

#include "player/records/MoneyType.h"

WinScreenModel::WinScreenModel(Core::PlayerModule::IPlayer& player)
    : _moneyValue(&player.Wallet().GetMoneyProperty(Core::PlayerModule::MoneyType::Coins)),
      _levelProgressValue(&player.LevelProgression().CurrentLevel()) {}
