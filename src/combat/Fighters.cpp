/*
 * Tells friend from foe by component: each side looks up the other's fighter type, so an ally
 * yields null.
 */
#include "combat/EnemyAttack.h"
#include "combat/PlayerAttack.h"

namespace Core::Gameplay {

Attacker* PlayerAttack::OpponentOn(const Engine::GameObject& object) const {
    return object.GetComponent<EnemyAttack>();
}

Attacker* EnemyAttack::OpponentOn(const Engine::GameObject& object) const {
    return object.GetComponent<PlayerAttack>();
}

}  // namespace Core::Gameplay
