#include "core/GameContent.h"

#include "platform/ContentRegistry.h"
#include "platform/EngineContent.h"

namespace Core {

void RegisterGameContent(Engine::ContentRegistry& registry) {
    Engine::RegisterEngineContent(registry);
}

}  // namespace Core
