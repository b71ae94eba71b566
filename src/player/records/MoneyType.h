#pragma once
// The kinds of money the wallet holds, stored as their 32-bit values.

#include <cstdint>
#include <string_view>

namespace Core::PlayerModule {

enum class MoneyType : int32_t { Coins = 0, Gemstone = 1 };

constexpr std::string_view EnumName(MoneyType type) {
    switch (type) {
        case MoneyType::Coins:
            return "Coins";
        case MoneyType::Gemstone:
            return "Gemstone";
    }
    return "Unknown";
}

constexpr bool IsMoneyType(int32_t value) {
    return value == static_cast<int32_t>(MoneyType::Coins) || value == static_cast<int32_t>(MoneyType::Gemstone);
}

}  // namespace Core::PlayerModule
