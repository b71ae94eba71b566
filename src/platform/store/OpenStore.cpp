#include "platform/store/OpenStore.h"

#include <string>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"

namespace Engine {

namespace {

// SQLite's own files beside the database: a stale log must not be replayed into a fresh store.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::unique_ptr<IKeyValueStore> InMemory(const std::string& why) {
    Log::Warning("{0}; the game plays on with its data in memory, and nothing is saved", why);
    return std::make_unique<MemoryKeyValueStore>();
}

}  // namespace

std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::error_code error;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".unreadable-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            return candidate;
        }
    }
}

std::unique_ptr<IKeyValueStore> OpenStore(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / SqliteKeyValueStore::FileName;
    try {
        return std::make_unique<SqliteKeyValueStore>(file);
    } catch (const KeyValueStoreError& first) {
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
            return InMemory(first.what());  // nothing to move: the directory itself is the trouble
        }
        const std::filesystem::path aside = AsideName(file);
        std::filesystem::rename(file, aside, error);
        if (error) {
            return InMemory(std::string(first.what()) + "; it cannot be moved aside either (" + error.message() + ")");
        }
        for (const char* suffix : kCompanions) {
            std::filesystem::path companion = file;
            companion += suffix;
            if (std::filesystem::exists(std::filesystem::symlink_status(companion, error))) {
                std::filesystem::path companionAside = aside;
                companionAside += suffix;
                std::filesystem::rename(companion, companionAside, error);
            }
        }
        Log::Warning("{0}; it is kept as {1} and the game starts from a fresh store", first.what(), aside.string());
        try {
            return std::make_unique<SqliteKeyValueStore>(file);
        } catch (const KeyValueStoreError& second) {
            return InMemory(second.what());
        }
    }
}

}  // namespace Engine
