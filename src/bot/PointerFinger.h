#pragma once
// A finger that reaches the game as the primary pointer of a world's input, as a shell's mouse or
// touch samples do. Converts screen fractions to pixels the way the scenario scripts do, so a
// recorded touch replays exactly. Observes the world; owns nothing.

#include "bot/IFinger.h"

namespace Engine {
class World;
}

namespace Core::Bot {

class PointerFinger final : public IFinger {
public:
    explicit PointerFinger(Engine::World& world) : _world(world) {}
    void Touch(bool down, glm::dvec2 at) override;

private:
    Engine::World& _world;
};

}  // namespace Core::Bot
