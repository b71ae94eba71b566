#include "ui/Gameplay/GameplayScreenModel.h"

#include "player/records/MoneyType.h"

GameplayScreenModel::GameplayScreenModel(Core::PlayerModule::IPlayer& player)
    : _moneyValue(&player.Wallet().GetMoneyProperty(Core::PlayerModule::MoneyType::Coins)),
      _levelProgressValue(&player.LevelProgression().CurrentLevel()),
      _countFreeSoldercCount(&player.LevelProgression().CurrentCountFreeSoldier()),
      _ammontAtLeveAddNewSoldedr(&player.LevelProgression().AmmontAtlevelNewSolder()) {}
