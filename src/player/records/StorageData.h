#pragma once
// A snapshot record of the player's data for parts that save into a record instead of the
// key-value store. No part of the game uses it yet.

#include <cstdint>

#include "player/records/WalletStorageData.h"

namespace Core::Storage {

struct StoreStorageData {};

struct StorageData {
    int32_t CurrentLevel = 0;
    int32_t Coins = 0;
    StoreStorageData StoreData;
    WalletStorageData WalletData;
};

}  // namespace Core::Storage
