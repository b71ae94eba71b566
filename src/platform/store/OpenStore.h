#pragma once
// Opens the store the game keeps its saves in, so that a damaged file never stops the game:
// - a prefs file that cannot be read (not a database, corrupt, a directory in its place) is moved
//   aside with its journal files, kept under a new name that the warning gives, and a fresh store
//   is made beside it;
// - a data directory where no store can be made gives a warning and a store in memory, so the
//   game plays on and saves nothing.
// Never deletes a user's file.

#include <filesystem>
#include <memory>

#include "platform/store/IKeyValueStore.h"

namespace Engine {

std::unique_ptr<IKeyValueStore> OpenStore(const std::filesystem::path& directory);

// Where an unreadable store file is moved: "prefs.sqlite3.unreadable-1", "-2", ... the first name
// not taken in its directory.
std::filesystem::path AsideName(const std::filesystem::path& file);

}  // namespace Engine
