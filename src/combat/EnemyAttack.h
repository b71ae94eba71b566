#pragma once
// The enemy's fighter: fights PlayerAttack components and reports a loss for the player when
// it finds no player soldier left. Its hit points come from its template.

#include <vector>

#include "combat/Attacker.h"

namespace Core::Gameplay {

class EnemyAttack final : public Attacker {
public:
    EnemyAttack() : Attacker(10.0f) {}

    void SetEnemyParams(float hp, float damage) { SetParams(hp, damage); }

    const std::vector<Engine::Ref<Attacker>>& PlayerSolder() const { return _playerSolder; }

protected:
    bool IsPlayerSide() const override { return false; }
    Attacker* OpponentOn(const Engine::GameObject& object) const override;
    std::vector<Engine::Ref<Attacker>>& Opponents() override { return _playerSolder; }

private:
    std::vector<Engine::Ref<Attacker>> _playerSolder;
};

}  // namespace Core::Gameplay
