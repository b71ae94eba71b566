#pragma once
// Where the game keeps its saves and its analytics log: the directory given on the command line,
// else $XDG_DATA_HOME/squad, else ~/.local/share/squad.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

namespace Engine {

class DataDirectoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using EnvironmentReader = std::function<const char*(const char* name)>;

// Chooses the directory without touching the disk. An $XDG_DATA_HOME that is empty or relative
// is ignored, as the XDG rules say. Throws DataDirectoryError when neither variable helps.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overrideDirectory,
                                           const EnvironmentReader& environment);

// Resolves from the process environment and creates the directory with its parents.
// Throws DataDirectoryError, naming the directory, when it cannot be created.
std::filesystem::path PrepareDataDirectory(const std::optional<std::filesystem::path>& overrideDirectory);

}  // namespace Engine
