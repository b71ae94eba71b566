#pragma once
// The player's money: one observable amount per money type. The screens bind to the amounts'
// properties, so a property lives as long as the wallet and is never replaced.

#include <cstdint>

#include "core/IntProperty.h"
#include "player/IStoragable.h"
#include "player/records/MoneyType.h"

namespace Core::PlayerModule {

class IWallet : public Storage::IStoragable<> {
public:
    // A type the wallet does not hold is a programming error: std::out_of_range.
    virtual int32_t GetMoneyCount(MoneyType type) = 0;
    virtual UI::IntProperty& GetMoneyProperty(MoneyType type) = 0;
    // Amounts of any sign; a result beyond the 32-bit range stops at its limit.
    virtual void AddMoney(MoneyType type, int32_t amount) = 0;
    // False, changing nothing, when the amount is more than the balance.
    virtual bool TryToSpend(MoneyType type, int32_t amount) = 0;
};

}  // namespace Core::PlayerModule
