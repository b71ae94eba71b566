#include "fuzz/FuzzEntries.h"

#include "player/LevelProgression.h"
#include "player/Upgrades.h"
#include "player/Wallet.h"

namespace Fuzz {

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"records", RecordReaders}, {"content-file", ContentFile}, {"content-tree", ContentTree},
        {"script", ScenarioScript}, {"command-line", CommandLine}, {"store-file", StoreFile},
        {"web-item", WebItem},
    };
    return targets;
}

std::span<const char* const> StoredRecordKeys() {
    using namespace Core::PlayerModule;
    static constexpr const char* keys[] = {Wallet::StorageKey,
                                           LevelProgression::FreeSolderKey,
                                           LevelProgression::StoreageKey,
                                           LevelProgression::AmmontNewSolderKey,
                                           LevelProgression::AmmontAtlevelNewSolderKey,
                                           LevelProgression::AddSoldierButtonLevelKey,
                                           LevelProgression::PlayerCommandDateKey,
                                           Upgrades::StorageKey};
    return keys;
}

std::vector<std::string_view> SplitParts(std::string_view input, char separator) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = input.find(separator, begin);
        parts.push_back(input.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) {
            return parts;
        }
        begin = end + 1;
    }
}

}  // namespace Fuzz
