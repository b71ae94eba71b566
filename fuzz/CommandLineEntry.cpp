// The command line of `squad`, typed by anyone: every argument list parses or is refused with a
// message; nothing crashes.

#include <string>

#include "app/Options.h"
#include "fuzz/FuzzEntries.h"

namespace Fuzz {

int CommandLine(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    for (const std::string_view arg : SplitParts(std::string_view(reinterpret_cast<const char*>(data), size), '\n')) {
        args.emplace_back(arg);
    }
    const App::ParseResult parsed = App::ParseOptions(args);
    if (parsed.error.empty() && parsed.options.script && parsed.options.mode != App::RunMode::Headless) {
        __builtin_trap();  // a script runs only headless: the parser promised to refuse this
    }
    return 0;
}

}  // namespace Fuzz
