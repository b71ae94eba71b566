#pragma once
// Reads every #include of the sources under a root (its src/ and app/ folders) and reports each
// one the room rules forbid, naming the file and the include. Knows the rules in RoomRules.h and
// nothing else; does not follow includes or run a preprocessor, so an include inside a comment
// or behind #if counts like any other.

#include <filesystem>
#include <string>
#include <vector>

namespace Layering {

struct Violation {
    std::string file;     // relative to the root, "src/ui/Foo.cpp"
    std::string include;  // as written, "<GLFW/glfw3.h>" or "\"arena/Cell.h\""; empty for the file itself
    std::string reason;

    std::string ToString() const { return file + (include.empty() ? "" : ": #include " + include) + ": " + reason; }
};

// The room a path under src/ (or "app/...") belongs to; empty when it is in none.
std::string RoomOf(const std::string& path);

// Every forbidden include under `root`/src and `root`/app, in file order.
std::vector<Violation> ScanIncludes(const std::filesystem::path& root);

// The game folders (src/ children but platform) that have no room of their own.
std::vector<std::string> FoldersWithoutRoom(const std::vector<std::string>& folders);

}  // namespace Layering
