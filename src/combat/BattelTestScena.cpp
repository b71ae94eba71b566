/*
 * Starts each listed fighter directly, skipping empty references; a started fighter searches at
 * once, so both sides must already be in place.
 */
#include "combat/BattelTestScena.h"

namespace Test {

void BattelTestScena::StartBattle() {
    for (const auto& enemy : _enemyAttacks) {
        if (enemy) {
            enemy->StartAttck();
        }
    }
    for (const auto& player : _playerAttacks) {
        if (player) {
            player->StartAttck();
        }
    }
}

}  // namespace Test
