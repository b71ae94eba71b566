#include "core/Installers/GameContent.h"

#include "core/Installers/ApplicationStart.h"
#include "core/Installers/Installers.h"

#include "analytics/AnalyticsContent.h"
#include "audio/AudioContent.h"
#include "arena/ArenaContent.h"
#include "level/LevelContent.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/EngineContent.h"
#include "ui/UiContent.h"

namespace Core {

namespace {
// The entry component and the composition root's installers.
void RegisterCoreContent(Engine::ContentRegistry& registry) {
    registry.RegisterComponent<ApplicationStart>("ApplicationStart");
    registry.RegisterComponent<Installers::ApplicationInstaller>("ApplicationInstaller");
    registry.RegisterComponent<Installers::HelpersInstaller>("HelpersInstaller");
    registry.RegisterComponent<Installers::LevelServicesInstaller>("LevelServicesInstaller");
    registry.RegisterComponent<Installers::ScriptablesInstaller>("ScriptablesInstaller");
    registry.RegisterComponent<Installers::StateMachinesInstaller>("StateMachinesInstaller");
    registry.RegisterComponent<Installers::ToolsInstaller>("ToolsInstaller");
    registry.RegisterComponent<Installers::UIManagerInstaller>("UIManagerInstaller");
    registry.RegisterComponent<Installers::PlayerServicesInstaller>("PlayerServicesInstaller");
}
}  // namespace

void RegisterGameContent(Engine::ContentRegistry& registry) {
    Engine::RegisterEngineContent(registry);
    RegisterCoreContent(registry);
    Level::RegisterLevelContent(registry);
    Gameplay::RegisterArenaContent(registry);
    Analytics::RegisterAnalyticsContent(registry);
    Audio::RegisterAudioContent(registry);
    UI::RegisterUiContent(registry);
}

}  // namespace Core
