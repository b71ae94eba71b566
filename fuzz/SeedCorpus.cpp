// Writes the seed corpora of every fuzz target into OUTDIR/<name>/: saves of a new player and of a
// player some levels in (written by the game's own save code, also as the native store's file and
// the web store's item), the shipped content file by file and folder by folder, the end-to-end
// scripts, and typical command lines.
// usage: squad_fuzz_seeds OUTDIR CONTENT_DIR E2E_DIR

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <span>
#include <sstream>
#include <string>

#include "fuzz/FuzzEntries.h"
#include "platform/base/Json.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "tests/support/PlayerParts.h"

namespace {

namespace fs = std::filesystem;
using namespace Core::PlayerModule;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteSeed(const fs::path& folder, const std::string& name, const std::string& text) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << text;
}

std::string StoredPart(Engine::IKeyValueStore& store, const char* key) {
    const Engine::StoredValue value = store.Get(key);
    if (const auto* number = std::get_if<int32_t>(&value)) {
        return "i:" + std::to_string(*number);
    }
    return std::get<std::string>(value);
}

// One save in the records target's format, in the order the entry reads the keys.
std::string SaveSeed(int level, int coins, bool squad) {
    Engine::MemoryKeyValueStore store;
    TestSupport::PlayerParts parts(store);
    Wallet& wallet = parts.wallet;
    LevelProgression& progression = parts.progression;
    Player& player = parts.player;
    progression.CurrentLevel().SetValue(level, false);
    wallet.AddMoney(MoneyType::Coins, coins - 100);
    if (squad) {
        progression.PlayerCommanda().CellComandPlayer[0] = {0, Core::Storage::CellState::Full,
                                                            Core::Storage::TypeSolder::Th_Green};
        progression.PlayerCommanda().CellComandPlayer[3] = {3, Core::Storage::CellState::Full,
                                                            Core::Storage::TypeSolder::Th_Red};
        progression.AddSoldierButtonLevel().SetValue(2, false);
        progression.CurentAmmontNewSolder().SetValue(350, false);
        parts.upgrades.LevelProperty(UpgradeType::Damage).SetValue(3, false);
    }
    player.Save();
    std::string seed;
    for (const char* key : Fuzz::StoredRecordKeys()) {
        seed += (seed.empty() ? "" : std::string(1, Fuzz::PartSeparator)) + StoredPart(store, key);
    }
    return seed;
}

// The same save as the native store's file, written by the store itself.
std::string StoreFileSeed(const fs::path& scratch, int level, int coins, bool squad) {
    fs::create_directories(scratch);
    const fs::path file = scratch / Engine::SqliteKeyValueStore::FileName;
    fs::remove(file);
    {
        Engine::SqliteKeyValueStore store(file);
        const std::string seed = SaveSeed(level, coins, squad);
        const auto values = Fuzz::SplitParts(seed);
        const std::span<const char* const> keys = Fuzz::StoredRecordKeys();
        for (std::size_t i = 0; i < values.size() && i < keys.size(); ++i) {
            if (values[i].starts_with("i:")) {
                store.SetInt(keys[i], std::stoi(std::string(values[i].substr(2))));
            } else {
                store.SetString(keys[i], values[i]);
            }
        }
    }
    const std::string bytes = ReadFile(file);
    fs::remove_all(scratch);
    return bytes;
}

// The same save as the web store's item: one JSON object of every key.
std::string WebItemSeed(int level, int coins, bool squad) {
    Engine::MemoryKeyValueStore store;
    TestSupport::PlayerParts parts(store);
    parts.progression.CurrentLevel().SetValue(level, false);
    parts.wallet.AddMoney(MoneyType::Coins, coins - 100);
    if (squad) {
        parts.progression.AddSoldierButtonLevel().SetValue(2, false);
    }
    parts.player.Save();
    Engine::Json::Value item = Engine::Json::Value::object();
    for (const std::string& key : store.Keys()) {
        std::visit([&item, &key](const auto& value) { item[key] = value; }, store.Get(key));
    }
    return Engine::Json::ToText(item);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: squad_fuzz_seeds OUTDIR CONTENT_DIR E2E_DIR\n";
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path content = argv[2];
    const fs::path e2e = argv[3];

    WriteSeed(out / "records", "new-player", SaveSeed(1, 100, false));
    WriteSeed(out / "records", "level-six", SaveSeed(6, 2450, true));
    WriteSeed(out / "store-file", "new-player", StoreFileSeed(out / "scratch", 1, 100, false));
    WriteSeed(out / "store-file", "level-six", StoreFileSeed(out / "scratch", 6, 2450, true));
    WriteSeed(out / "web-item", "new-player", WebItemSeed(1, 100, false));
    WriteSeed(out / "web-item", "level-six", WebItemSeed(6, 2450, true));

    std::map<std::string, std::string> folders;  // top folder -> tree of its files
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        const std::string path = fs::relative(entry.path(), content).generic_string();
        const std::string text = ReadFile(entry.path());
        std::string name = path;
        std::replace(name.begin(), name.end(), '/', '-');
        WriteSeed(out / "content-file", name, text);
        const std::string file = path + "\n" + text;
        WriteSeed(out / "content-tree", name, file);
        std::string& tree = folders[path.substr(0, path.find('/'))];
        tree += (tree.empty() ? "" : std::string(1, Fuzz::PartSeparator)) + file;
    }
    for (const auto& [folder, tree] : folders) {
        WriteSeed(out / "content-tree", "folder-" + folder, tree);
    }

    for (const auto& entry : fs::directory_iterator(e2e)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            WriteSeed(out / "script", entry.path().filename().string(), ReadFile(entry.path()));
        }
    }

    const char* commandLines[] = {
        "--headless\n--script\ntests/e2e/level1_win.txt\n--seed\n7\n--data-dir\n/tmp/x",
        "--headless\n--frames\n120\n--log-level\nwarning\n--screenshot\nout.png",
        "--content\ncontent\n--help",
        "--version",
        "--headless\n--script\n-",
    };
    int n = 0;
    for (const char* line : commandLines) {
        WriteSeed(out / "command-line", "line-" + std::to_string(++n), line);
    }
    return 0;
}
