#pragma once
// The command line of the `squad` executable: the run mode and the flags every mode accepts.
// Parsing never exits the process; a bad flag comes back as an error text for main to print.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Log.h"

namespace App {

enum class RunMode { Window, Headless, Help, Version };

struct Options {
    RunMode mode = RunMode::Window;
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> screenshot;
    std::optional<std::string> script;  // "-" reads standard input
    // The headless screen in pixels, width and height (the default portrait phone's without it).
    std::optional<std::pair<int, int>> screen;
    // The device's language to assume ("en-US"); without it the window takes the system's
    // (LC_ALL, LC_MESSAGES, LANG) and a headless run none, so that scripts read alike anywhere.
    std::optional<std::string> language;
    // A player sees errors and warnings addressed to them; the game's trace lines are info.
    Engine::LogLevel logLevel = Engine::LogLevel::Warning;
    int64_t frames = 60;
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace App
