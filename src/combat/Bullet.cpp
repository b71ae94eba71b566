/*
 * Starts one of two landing effects at random; a missing index or an empty reference plays
 * nothing.
 */
#include "combat/Bullet.h"

#include <cstddef>

#include "platform/base/Random.h"

namespace Core::Gameplay {

void Bullet::AttackEfact() {
    const auto k = static_cast<std::size_t>(Engine::Random::Range(0, 2));
    if (k < _attacpartical.size() && _attacpartical[k]) {
        _attacpartical[k]->Play();
    }
}

}  // namespace Core::Gameplay
