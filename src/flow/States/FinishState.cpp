/*
 * Settles the finished level in Enter and hides the result screens in Exit. The battle result and
 * level number are read once, then either branch reports, computes the coins, passes them to its
 * screen, pays the wallet and shows the screen.
 */
#include "flow/States/FinishState.h"

#include "analytics/AnalyticManager.h"
#include "core/Events/EventAggregator.h"
#include "flow/IRewardManager.h"
#include "level/LevelController.h"
#include "platform/base/Saturate.h"
#include "player/ILevelProgression.h"
#include "player/IPlayer.h"
#include "player/IWallet.h"
#include "ui/Result/IResultScreenPresenters.h"

namespace Core::States {

FinishState::FinishState(Level::LevelController& levelController, MVP::IWinScreenPresenter& levelCompletedPresenter,
                         MVP::IFailScreenPresenter& levelFailedPresenter, PlayerModule::IPlayer& player,
                         Gameplay::IRewardManager& rewardManager)
    : _levelController(levelController),
      _levelCompletedPresenter(levelCompletedPresenter),
      _levelFailedPresenter(levelFailedPresenter),
      _wallet(player.Wallet()),
      _levelProgression(player.LevelProgression()),
      _rewardManager(rewardManager) {
    _levelCompletedPresenter.Init();
    _levelFailedPresenter.Init();
}

void FinishState::Enter() {
    const bool win = _levelController.StatusWinBattelResul();
    const int32_t level = _levelProgression.CurrentLevel().Value();
    AnalyticManager* analytics = _analyticManager.Get();
    if (win) {
        if (analytics != nullptr) {
            analytics->FinishLevel(level);
        }
        // Computed before the level number rises, since the reward follows the current level: a
        // win on level 5 pays 5 * 300 = 1500, whereas level 6 would give 1500 + 350 = 1850.
        const int32_t coins = _rewardManager.CalculateWinReward();
        _levelCompletedPresenter.AddCoinsToLevelComplete(coins);
        _wallet.AddMoney(PlayerModule::MoneyType::Coins, coins);
        _levelCompletedPresenter.Show();
        // The last level there is stays the current one rather than wrapping to a negative one.
        _levelProgression.CurrentLevel().SetValue(Engine::SaturateToInt32(int64_t{level} + 1), true);
    } else {
        if (analytics != nullptr) {
            analytics->FailLevel(level);
        }
        // The level number stays as it is after a loss; on level 6 this pays 1850 / 2 = 925.
        const int32_t coins = _rewardManager.CalculateLoseReward();
        _levelFailedPresenter.AddCoinsLevelFaild(coins);
        _wallet.AddMoney(PlayerModule::MoneyType::Coins, coins);
        _levelFailedPresenter.Show();
    }
    Events::EventAggregator::Post(this, Events::LevelResultEvent{win});
    // Posted last, so a handler that saves on this event finds the coins paid and the level
    // already raised.
    Events::EventAggregator::Post(this, Events::StorageEvent{});
}

void FinishState::Exit() {
    // Enter does not record which screen it showed, so both are hidden.
    _levelFailedPresenter.Hide();
    _levelCompletedPresenter.Hide();
}

}  // namespace Core::States
