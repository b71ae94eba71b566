#include "app/GameRun.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <unistd.h>

#include "core/Installers/GameContent.h"
#include "core/Installers/GameScenarioHost.h"
#include "core/Installers/GameScene.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/base/Log.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/scene/InputState.h"
#include "platform/scene/World.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/JsonLinesAnalyticsSink.h"
#include "platform/shell/DesktopShell.h"
#include "platform/shell/EngineSystems.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/shell/QuitSignals.h"
#include "platform/shell/ScenarioRunner.h"
#include "platform/shell/SystemLanguage.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/DataDirectoryLock.h"
#include "platform/store/OpenStore.h"
#include "platform/store/UnsavedKeyValueStore.h"

namespace App {

namespace {

// The last frame as a PNG, when asked for; a failure is reported and turns a success into 1.
int TakeScreenshot(Engine::World& world, const Options& options, int code) {
    if (!options.screenshot) {
        return code;
    }
    try {
        Engine::Render::RenderToPng(world, *options.screenshot);
    } catch (const std::exception& e) {
        std::cerr << "squad: no screenshot: " << e.what() << "\n";
        return code == 0 ? 1 : code;
    }
    return code;
}

int RunScript(Engine::World& world, Core::GameScene& scene, const std::string& script) {
    Core::GameScenarioHost host(world, scene.container());
    Engine::ScenarioRunner runner(world, host, std::cout);
    std::ifstream file;
    Engine::QuitSignalInput standardInput(STDIN_FILENO);
    std::istream piped(&standardInput);
    std::istream* in = &piped;
    if (script != "-") {
        std::error_code error;
        // A directory opens like a file and reads as empty: it would pass as a script that does nothing.
        if (std::filesystem::is_directory(script, error)) {
            std::cerr << "squad: the script " << script << " is a directory\n";
            return 2;
        }
        file.open(script);
        if (!file) {
            std::cerr << "squad: cannot read the script " << script << "\n";
            return 2;
        }
        in = &file;
    }
    const Engine::ScenarioResult result = runner.Run(*in);
    if (Engine::QuitSignals::Received() != 0) {
        // A signal, while a line ran or while the script waited for the next: quit as the
        // player would, unless a frame already did.
        Engine::QuitOnSignal(world);
        return world.exitCode();
    }
    if (in->bad()) {
        std::cerr << "squad: reading the script " << script << " failed\n";
        return 2;
    }
    if (!result.ok) {
        std::cerr << "squad: " << script << ": " << result.error << "\n";
        return 1;
    }
    if (!result.quit) {
        world.SendApplicationQuit();
    }
    return world.exitCode();
}

}  // namespace

int RunGame(const Options& options) {
    const Engine::QuitSignals quitSignals;
    try {
        const std::optional<std::filesystem::path> requested =
            options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt;
        std::filesystem::path dataDir;
        std::unique_ptr<Engine::IKeyValueStore> store;
        // Held to the end of the run: a second game on the same directory stops here.
        std::optional<Engine::DataDirectoryLock> lock;
        try {
            dataDir = Engine::PrepareDataDirectory(requested);
            lock.emplace(dataDir);
            store = Engine::OpenStore(dataDir);
        } catch (const Engine::DataDirectoryBusyError&) {
            throw;
        } catch (const Engine::DataDirectoryError& error) {
            // Nowhere to save: the game still plays (the analytics log fails softly on its own).
            Engine::Log::Warning("{0}; nothing can be saved: the game plays on with its data in memory", error.what());
            store = std::make_unique<Engine::UnsavedKeyValueStore>(error.what());
        }
        std::unique_ptr<Engine::IAnalyticsSink> sink;
        if (dataDir.empty()) {
            sink = std::make_unique<Engine::MemoryAnalyticsSink>();
        } else {
            sink = std::make_unique<Engine::JsonLinesAnalyticsSink>(dataDir / Engine::JsonLinesAnalyticsSink::FileName);
        }
        Engine::AnalyticsServices analytics(*sink, Engine::WorldGameClock());

        Engine::ContentRegistry registry;
        Core::RegisterGameContent(registry);
        Engine::ContentLoader loader(options.contentDir ? *options.contentDir : SQUAD_SOURCE_CONTENT_DIR, registry);

        // Only the window is heard; a headless run opens no device.
        Engine::Audio::AudioService audio;
        if (options.mode == RunMode::Window && !options.script) {
            Engine::Audio::StartDefaultOutput(audio);
        } else {
            Engine::Log::Info("audio: headless run, no sound");
        }

        const bool window = options.mode == RunMode::Window && !options.script;
        const std::string language = options.language ? *options.language
                                     : window         ? Engine::SystemLanguageTag()
                                                      : std::string();

        Engine::World world;
        Engine::AddEngineSystems(world);
        Core::GameScene scene(world, loader, *store, analytics, &audio, language);
        if (options.screen) {
            world.System<Engine::InputState>()->SetScreenSize(options.screen->first, options.screen->second);
        }
        scene.Load();

        if (options.script) {
            return TakeScreenshot(world, options, RunScript(world, scene, *options.script));
        }
        if (options.mode == RunMode::Window) {
            Engine::DesktopShell shell;
            shell.SetGameShownListener(
                [&analytics](bool isGameShown) { analytics.facebook.NotifyGameShown(isGameShown); });
            return TakeScreenshot(world, options, shell.Run(world));
        }
        Engine::HeadlessShell shell(options.frames);
        shell.Run(world);
        if (!world.quitRequested()) {
            world.SendApplicationQuit();
        }
        // Read after the quit: its last save may have failed.
        return TakeScreenshot(world, options, world.exitCode());
    } catch (const Engine::ContentError& e) {
        std::cerr << "squad: content error: " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "squad: cannot start: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace App
