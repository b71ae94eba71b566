#include "core/GameContent.h"

#include "level/LevelContent.h"
#include "platform/ContentRegistry.h"
#include "platform/EngineContent.h"

namespace Core {

void RegisterGameContent(Engine::ContentRegistry& registry) {
    Engine::RegisterEngineContent(registry);
    Level::RegisterLevelContent(registry);
}

}  // namespace Core
