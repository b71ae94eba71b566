// The game as a web page: the same scene as the desktop's, with the page's shell, the browser's
// localStorage for saves and an in-page analytics sink. The content is packed beside the wasm
// and mounted at /content. Everything lives for the life of the page, since the browser's loop
// outlives main.

#include <exception>
#include <memory>
#include <optional>

#include "core/Installers/GameContent.h"
#include "core/Installers/GameScenarioHost.h"
#include "core/Installers/GameScene.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/scene/World.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/WebAnalyticsSink.h"
#include "platform/shell/EngineSystems.h"
#include "platform/shell/WebShell.h"
#include "platform/store/WebKeyValueStore.h"
#include "platform/ui/Texts.h"

namespace {

constexpr const char* kContentDir = "/content";

struct GameRegistry {
    GameRegistry() { Core::RegisterGameContent(registry); }
    Engine::ContentRegistry registry;
};

struct EngineWorld {
    EngineWorld() { Engine::AddEngineSystems(world); }
    Engine::World world;
};

// Built in declaration order and never torn down.
struct WebGame {
    std::unique_ptr<Engine::IKeyValueStore> store = Engine::MakeWebKeyValueStore();
    Engine::WebAnalyticsSink sink;
    Engine::AnalyticsServices analytics{sink, Engine::WorldGameClock()};
    GameRegistry content;
    Engine::ContentLoader loader{kContentDir, content.registry};
    Engine::Audio::AudioService audio;  // silent until the first gesture starts the device
    EngineWorld engine;
    Engine::World& world = engine.world;
    Core::GameScene scene{world, loader, *store, analytics, &audio, Engine::BrowserLanguageTag()};
    Core::GameScenarioHost host{world, scene.container()};
    Engine::WebShell shell;
};

}  // namespace

int main() {
    try {
        auto* game = new WebGame();  // the page's for good
        // The shaders compile in the browser while the scene loads.
        game->shell.PrepareDrawing();
        game->scene.Load();
        // The page's lang follows the language shown, from the first frame on.
        auto& texts = *game->world.System<Engine::UI::Texts>();
        Engine::SetPageLanguage(texts.language());
        texts.onLanguageChanged().Subscribe(
            game, [game] { Engine::SetPageLanguage(game->world.System<Engine::UI::Texts>()->language()); });
        game->shell.SetGameShownListener(
            [game](bool isGameShown) { game->analytics.facebook.NotifyGameShown(isGameShown); });
        // Browsers allow sound only after a gesture; the device opens inside that event.
        game->shell.SetFirstGestureListener([game] { Engine::Audio::StartDefaultOutput(game->audio); });
        game->shell.SetTextSource(
            [game](const std::string& key) { return game->world.System<Engine::UI::Texts>()->Get(key); });
        game->shell.SetDumpSource([game] { return Engine::Json::ToText(game->host.Dump()); });
        game->shell.SetElementLocator([game](const std::string& name) {
            const std::optional<glm::vec2> element = game->host.ElementCenter(name);
            return element ? element : game->host.NamedPoint(name);
        });
        game->shell.SetAutopilot([game](bool on) { return game->host.SetAutopilot(on); },
                                 [game](double seconds) { game->host.BeforeFrame(seconds); });
        game->shell.SetHostMuteListener([game](bool muted) { game->audio.SetSilenced(muted); });
        game->shell.SetPlayingSource([game] { return game->host.DumpMember("state") == "Game"; });
        return game->shell.Run(game->world);
    } catch (const Engine::ContentError& e) {
        Engine::Log::Error("content error: {0}", e.what());
        Engine::ShowPageMessage(std::string("The game's content is faulty: ") + e.what());
    } catch (const std::exception& e) {
        Engine::Log::Error("cannot start: {0}", e.what());
        Engine::ShowPageMessage(std::string("The game cannot start: ") + e.what());
    }
    return 1;
}
