#pragma once
// The root component of a level template: the level number it is meant for, the spawner that
// places the runner in it, and the strength its enemies grow to when it is played as that number
// (its repeats later follow the resource holder's rule).

#include <cstdint>

#include "platform/content/FieldReader.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Core::Level {

class PlayerSpawner;

class LevelData final : public Engine::Component {
public:
    template <class V>
    void Authored(V& v) {
        v("_levelNumber", _levelNumber);
        v("_levelID", _levelID);
        v("_coinsAmountForOnePizza", _coinsAmountForOnePizza);
        v("_playerSpawner", _playerSpawner, Engine::FieldRule::NotEmpty);
        v("_enemyStrength", _enemyStrength);
    }

    int32_t LevelNumber() const { return _levelNumber; }
    int32_t LevelID() const { return _levelID; }
    int32_t CoinsAmountForOnePizza() const { return _coinsAmountForOnePizza; }
    PlayerSpawner* PlayewSpawner() const { return _playerSpawner.Get(); }
    // The shown strength the enemy squad grows to whatever squad is brought, so a player who
    // brings more has the easier fight; 0 leaves it to the resource holder's match.
    int32_t EnemyStrength() const { return _enemyStrength; }

private:
    int32_t _levelNumber = 0;
    int32_t _levelID = 0;
    int32_t _coinsAmountForOnePizza = 0;
    Engine::Ref<PlayerSpawner> _playerSpawner;
    int32_t _enemyStrength = 0;
};

}  // namespace Core::Level
