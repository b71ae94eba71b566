// A full save of the player (the seven keys, one transaction) on SQLite in a temporary
// directory: median and worst latency over 1,000 saves. Goal: median under 2 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/store/SqliteKeyValueStore.h"
#include "player/LevelProgression.h"
#include "player/Player.h"
#include "player/PrivacyPolicy.h"
#include "player/Settings.h"
#include "player/Upgrades.h"
#include "player/Wallet.h"

namespace {

using namespace Core::PlayerModule;

void PlayerSaveOnSqlite(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("squad-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        auto store = Engine::SqliteKeyValueStore::OpenInDirectory(dir);
        PrivacyPolicy policy;
        Settings settings;
        Wallet wallet(*store);
        LevelProgression progression(*store);
        Upgrades upgrades(*store, wallet);
        Player player(policy, settings, wallet, progression, upgrades, *store);
        player.Save();

        constexpr int kSaves = 1000;
        std::vector<double> milliseconds;
        milliseconds.reserve(kSaves);
        for (auto _ : state) {
            milliseconds.clear();
            for (int i = 0; i < kSaves; ++i) {
                // Every save carries new values, as after a level.
                wallet.AddMoney(MoneyType::Coins, 300);
                progression.CurrentLevel().SetValue(i + 2, false);
                const auto start = std::chrono::steady_clock::now();
                player.Save();
                const auto end = std::chrono::steady_clock::now();
                milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            }
        }
        std::sort(milliseconds.begin(), milliseconds.end());
        state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
        state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
        state.counters["worst_ms"] = milliseconds.back();
        state.counters["saves"] = static_cast<double>(milliseconds.size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(PlayerSaveOnSqlite)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
