#include "bot/PointerFinger.h"

#include "platform/scene/InputState.h"
#include "platform/scene/World.h"

namespace Core::Bot {

void PointerFinger::Touch(bool down, glm::dvec2 at) {
    if (Engine::InputState* input = _world.System<Engine::InputState>()) {
        input->SetPointer(down, static_cast<float>(at.x * input->screenWidth()),
                          static_cast<float>(at.y * input->screenHeight()));
    }
}

}  // namespace Core::Bot
