#pragma once
// The wallet's stored record: one entry per money type, in the wallet's order. Stored as
// {"MoneyData":[{"Type":0,"Count":100},{"Type":1,"Count":0}]}.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "player/records/MoneyType.h"
#include "player/records/StoredEntries.h"

namespace Core::Storage {

struct MoneyStorageData {
    PlayerModule::MoneyType Type = PlayerModule::MoneyType::Coins;
    int32_t Count = 0;

    bool operator==(const MoneyStorageData&) const = default;
};

struct WalletStorageData {
    std::vector<MoneyStorageData> MoneyData;

    bool operator==(const WalletStorageData&) const = default;
};

std::string ToJsonText(const WalletStorageData& data);
// Reads the stored text entry by entry: an entry with a missing member, a value out of the
// 32-bit range or a money type that is not known is dropped. Throws Engine::Json::ShapeError,
// naming the fault, when the text as a whole cannot be read (not JSON, nested too deep, not an
// object with a "MoneyData" list).
StoredEntries<MoneyStorageData> ReadWalletEntries(std::string_view text);

}  // namespace Core::Storage
