#include "platform/EngineSystems.h"

#include "platform/InputState.h"
#include "platform/Physics.h"
#include "platform/Tweens.h"
#include "platform/World.h"
#include "platform/ui/UiEventSystem.h"

namespace Engine {

void AddEngineSystems(World& world) {
    world.AddSystem<InputState>();
    world.AddSystem<Physics>(world);
    world.AddSystem<Tweens>();
    world.AddSystem<UI::UiEventSystem>();
}

}  // namespace Engine
