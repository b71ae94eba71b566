#pragma once
// The player's fighter: fights EnemyAttack components, reports a win when it finds no enemy
// left, and plays its hit effects on every landed blow. Its hit points come from the template
// or, for bought and merged soldiers, from the grade table through the soldier spawner.

#include <vector>

#include "combat/Attacker.h"

namespace Core::Gameplay {

class PlayerAttack final : public Attacker {
public:
    PlayerAttack() : Attacker(0.0f) {}

    void SetPlayerParams(float hp, float damage) { SetParams(hp, damage); }

    const std::vector<Engine::Ref<Attacker>>& EnemySolder() const { return _enemySolder; }

protected:
    bool IsPlayerSide() const override { return true; }
    Attacker* OpponentOn(const Engine::GameObject& object) const override;
    std::vector<Engine::Ref<Attacker>>& Opponents() override { return _enemySolder; }

private:
    std::vector<Engine::Ref<Attacker>> _enemySolder;
};

}  // namespace Core::Gameplay
