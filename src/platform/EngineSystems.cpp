#include "platform/EngineSystems.h"

#include "platform/InputState.h"
#include "platform/Physics.h"
#include "platform/Tweens.h"
#include "platform/World.h"

namespace Engine {

void AddEngineSystems(World& world) {
    world.AddSystem<InputState>();
    world.AddSystem<Physics>(world);
    world.AddSystem<Tweens>();
}

}  // namespace Engine
