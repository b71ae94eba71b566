#include "core/GameContent.h"

#include "arena/ArenaContent.h"
#include "level/LevelContent.h"
#include "platform/ContentRegistry.h"
#include "platform/EngineContent.h"

namespace Core {

void RegisterGameContent(Engine::ContentRegistry& registry) {
    Engine::RegisterEngineContent(registry);
    Level::RegisterLevelContent(registry);
    Gameplay::RegisterArenaContent(registry);
}

}  // namespace Core
