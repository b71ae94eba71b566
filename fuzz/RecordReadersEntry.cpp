// Stored records from a hostile or damaged save: loading never fails or crashes, and whatever it
// kept, saved again, reads back whole and without a warning.

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzEntries.h"
#include "platform/base/Log.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "tests/support/PlayerParts.h"

namespace Fuzz {

namespace {

using namespace Core::PlayerModule;

using Parts = TestSupport::PlayerParts;

bool SameValues(Parts& a, Parts& b) {
    ILevelProgression& p = a.progression;
    ILevelProgression& q = b.progression;
    return a.wallet.GetMoneyCount(MoneyType::Coins) == b.wallet.GetMoneyCount(MoneyType::Coins) &&
           a.wallet.GetMoneyCount(MoneyType::Gemstone) == b.wallet.GetMoneyCount(MoneyType::Gemstone) &&
           p.CurrentLevel().Value() == q.CurrentLevel().Value() &&
           p.CurrentCountFreeSoldier().Value() == q.CurrentCountFreeSoldier().Value() &&
           p.CurentAmmontNewSolder().Value() == q.CurentAmmontNewSolder().Value() &&
           p.AmmontAtlevelNewSolder().Value() == q.AmmontAtlevelNewSolder().Value() &&
           p.AddSoldierButtonLevel().Value() == q.AddSoldierButtonLevel().Value() &&
           p.PlayerCommanda() == q.PlayerCommanda() && std::ranges::all_of(kUpgradeTypes, [&a, &b](UpgradeType type) {
               return a.upgrades.Level(type) == b.upgrades.Level(type);
           });
}

}  // namespace

int RecordReaders(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> parts = SplitParts(input);
    Engine::MemoryKeyValueStore store;
    const std::span<const char* const> keys = StoredRecordKeys();
    for (std::size_t i = 0; i < parts.size() && i < keys.size(); ++i) {
        const std::string_view part = parts[i];
        int32_t number = 0;
        if (part.starts_with("i:")) {
            const auto [end, error] = std::from_chars(part.data() + 2, part.data() + part.size(), number);
            if (error == std::errc{} && end == part.data() + part.size()) {
                store.SetInt(keys[i], number);
                continue;
            }
        }
        store.SetString(keys[i], part);
    }

    Engine::LogCapture log;
    Parts loaded(store);
    loaded.player.Load();
    loaded.player.Save();
    log.Clear();
    Parts reloaded(store);
    reloaded.player.Load();
    if (!log.Lines().empty() || !SameValues(loaded, reloaded)) {
        std::abort();  // a repaired save must read back as it was written
    }
    return 0;
}

}  // namespace Fuzz
