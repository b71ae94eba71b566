#pragma once
// The web page's key-value store: the single-item store (SingleItemKeyValueStore.h) over one
// item of the browser's localStorage, so a save is one setItem and either all there or absent.
// Storage that throws (private browsing, a full quota, storage turned off) is one warning and
// the game plays on in memory. Web build only.

#include <memory>
#include <string>

#include "platform/store/IKeyValueStore.h"

namespace Engine {

inline constexpr const char* kWebStoreItem = "squad";

std::unique_ptr<IKeyValueStore> MakeWebKeyValueStore(const std::string& itemName = kWebStoreItem);

}  // namespace Engine
