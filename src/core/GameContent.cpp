/*
 * Passes the caller's registry to the engine first and then to the level, arena, analytics and UI
 * modules in turn; it keeps no state of its own.
 */
#include "core/GameContent.h"

#include "analytics/AnalyticsContent.h"
#include "arena/ArenaContent.h"
#include "level/LevelContent.h"
#include "platform/ContentRegistry.h"
#include "platform/EngineContent.h"
#include "ui/UiContent.h"

namespace Core {

void RegisterGameContent(Engine::ContentRegistry& registry) {
    Engine::RegisterEngineContent(registry);
    Level::RegisterLevelContent(registry);
    Gameplay::RegisterArenaContent(registry);
    Analytics::RegisterAnalyticsContent(registry);
    UI::RegisterUiContent(registry);
}

}  // namespace Core
