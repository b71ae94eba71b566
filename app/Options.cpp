#include "app/Options.h"

#include <charconv>
#include <string>

#include "platform/shell/ScenarioRunner.h"

namespace App {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && !text.empty();
}

// "540x960": two whole numbers of pixels, each from 1 to kLargestScreen.
bool ParseScreen(const std::string& text, std::pair<int, int>& screen) {
    constexpr int kLargestScreen = 8192;
    const std::size_t by = text.find('x');
    return by != std::string::npos && ParseNumber(text.substr(0, by), screen.first) &&
           ParseNumber(text.substr(by + 1), screen.second) && screen.first >= 1 && screen.second >= 1 &&
           screen.first <= kLargestScreen && screen.second <= kLargestScreen;
}

}  // namespace

std::string UsageText() {
    return "usage: squad [--headless [--script FILE|- | --frames N]] [--seed N] [--data-dir DIR] [--content DIR]\n"
           "             [--log-level info|warning|error|none] [--screenshot FILE] [--language TAG]\n"
           "             [--screen WxH (headless only)]\n"
           "       squad prefs dump|reset [--data-dir DIR] | prefs set KEY VALUE [--data-dir DIR]\n"
           "       squad check-content [--content DIR]\n"
           "       squad autoplay [--levels A-B] [--runs N] [--policy sensible|human|careless|idle|mixed] [--seed S]\n"
           "                      [--campaign] [--report FILE.html] [--content DIR] [--record FILE]\n"
           "       squad --help | --version; squad prefs|check-content|autoplay --help\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            o.mode = RunMode::Help;
        } else if (arg == "--version") {
            o.mode = RunMode::Version;
        } else if (arg == "--headless") {
            o.mode = RunMode::Headless;
        } else if (arg == "--script") {
            if (!value(text) || text.empty()) {
                return fail("--script needs a file, or - for standard input");
            }
            o.script = text;
        } else if (arg == "--frames") {
            int64_t frames = 0;
            if (!value(text) || !ParseNumber(text, frames) || frames < 0 ||
                frames > Engine::ScenarioRunner::LongestFrames) {
                return fail("--frames needs a whole number of frames from 0 to " +
                            std::to_string(Engine::ScenarioRunner::LongestFrames));
            }
            o.frames = frames;
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!value(text) || !ParseNumber(text, seed)) {
                return fail("--seed needs a non-negative whole number");
            }
            o.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(text) || text.empty()) {
                return fail("--data-dir needs a directory");
            }
            o.dataDir = text;
        } else if (arg == "--content") {
            if (!value(text) || text.empty()) {
                return fail("--content needs a directory");
            }
            o.contentDir = text;
        } else if (arg == "--language") {
            if (!value(text) || text.empty()) {
                return fail("--language needs a language tag such as en-US or zh-CN");
            }
            o.language = text;
        } else if (arg == "--screenshot") {
            if (!value(text) || text.empty()) {
                return fail("--screenshot needs a file name");
            }
            o.screenshot = text;
        } else if (arg == "--screen") {
            std::pair<int, int> screen;
            if (!value(text) || !ParseScreen(text, screen)) {
                return fail("--screen needs a width and height in pixels from 1 to 8192, such as 540x960");
            }
            o.screen = screen;
        } else if (arg == "--log-level") {
            if (!value(text)) {
                return fail("--log-level needs one of info, warning, error, none");
            }
            const auto level = Engine::ParseLogLevel(text);
            if (!level) {
                return fail("unknown log level '" + text + "' (info, warning, error, none)");
            }
            o.logLevel = *level;
        } else {
            return fail("unknown argument '" + arg + "'");
        }
    }
    if (o.script && o.mode != RunMode::Headless) {
        return fail("--script runs only with --headless");
    }
    if (o.screen && o.mode == RunMode::Window) {
        return fail("--screen sets the headless screen; a window's is the window's");
    }
    return result;
}

}  // namespace App
