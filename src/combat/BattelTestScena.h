#pragma once
// For a design-time test scene without a level, an arena or the game flow: starts the fighters
// listed here, the enemies first, each list in order.

#include <vector>

#include "combat/EnemyAttack.h"
#include "combat/PlayerAttack.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Test {

class BattelTestScena final : public Engine::Component {
public:
    template <class V>
    void Authored(V& v) {
        v("_enemyAttacks", _enemyAttacks);
        v("_playerAttacks", _playerAttacks);
    }

    void StartBattle();

private:
    std::vector<Engine::Ref<Core::Gameplay::EnemyAttack>> _enemyAttacks;
    std::vector<Engine::Ref<Core::Gameplay::PlayerAttack>> _playerAttacks;
};

}  // namespace Test
