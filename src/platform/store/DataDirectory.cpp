/*
 * Picks the directory for the game's data from an override, then XDG_DATA_HOME, then HOME, and
 * creates it. The choice reads the environment through a passed-in function and touches no files;
 * PrepareDataDirectory supplies the real environment and does the disk work.
 */
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace Engine {

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overrideDirectory,
                                           const EnvironmentReader& environment) {
    if (overrideDirectory && !overrideDirectory->empty()) {
        return *overrideDirectory;
    }
    const char* xdg = environment("XDG_DATA_HOME");
    // A relative value is passed over in favour of HOME, so the result does not hang on the
    // working directory.
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "squad";
    }
    const char* home = environment("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "squad";
    }
    throw DataDirectoryError("no data directory: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
}

std::filesystem::path PrepareDataDirectory(const std::optional<std::filesystem::path>& overrideDirectory) {
    const std::filesystem::path directory =
        ResolveDataDirectory(overrideDirectory, [](const char* name) { return std::getenv(name); });
    std::error_code error;
    // A directory that already exists is no error here, so later starts pass too.
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw DataDirectoryError("data directory " + directory.string() + " cannot be created: " + error.message());
    }
    if (!std::filesystem::is_directory(directory, error)) {
        throw DataDirectoryError("data directory " + directory.string() + " is not a directory");
    }
    return directory;
}

}  // namespace Engine
