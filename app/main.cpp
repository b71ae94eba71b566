// The `squad` executable: the game in a window, or headless; subcommands for saved data and
// content checks.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CheckContentCommand.h"
#include "app/Options.h"
#include "core/GameContent.h"
#include "platform/EngineSystems.h"
#include "platform/HeadlessShell.h"
#include "platform/Log.h"
#include "platform/PrefsCommand.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace {

int RunGame(const App::Options& options) {
    Engine::World world;
    Engine::AddEngineSystems(world);
    if (options.mode == App::RunMode::Window) {
        std::cout << "squad: the desktop window is not built yet; running the headless shell instead." << std::endl;
    }
    Engine::HeadlessShell shell(options.frames);
    const int code = shell.Run(world);
    world.SendApplicationQuit();
    std::printf("squad: headless run finished after %lld frames (%.3f s of game time)\n",
                static_cast<long long>(world.time().frameCount()), world.time().time());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "check-content") {
        return App::RunCheckContent({args.begin() + 1, args.end()}, std::cout, std::cerr, Core::RegisterGameContent);
    }
    if (!args.empty() && args[0] == "prefs") {
        return Engine::RunPrefsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    const App::ParseResult parsed = App::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "squad: " << parsed.error << "\n" << App::UsageText();
        return 2;
    }
    const App::Options& options = parsed.options;
    switch (options.mode) {
        case App::RunMode::Help: std::cout << App::UsageText(); return 0;
        case App::RunMode::Version: std::cout << "squad " << SQUAD_VERSION << "\n"; return 0;
        case App::RunMode::Window:
        case App::RunMode::Headless: break;
    }
    Engine::Log::SetLevel(options.logLevel);
    if (options.seed) {
        Engine::Random::InitState(*options.seed);
    }
    return RunGame(options);
}
