#pragma once
// The command line of the `squad` executable: the run mode and the flags every mode accepts.
// Parsing never exits the process; a bad flag comes back as an error text for main to print.

#include <cstdint>
#include <optional>
#include <string>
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
