// Every input the fuzzers ever broke the game with, replayed through the same entry points in the
// ordinary build: each file under fuzz/regressions/<target>/ must run through cleanly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/FuzzEntries.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressions, EveryKeptInputRunsThroughItsEntryPoint) {
    const fs::path root = fs::path(SQUAD_SOURCE_DIR) / "fuzz" / "regressions";
    std::size_t replayed = 0;
    for (const Fuzz::Target& target : Fuzz::Targets()) {
        const fs::path folder = root / target.name;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) {
                continue;
            }
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            const std::string input = bytes.str();
            EXPECT_EQ(target.entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), 0);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u);
}

}  // namespace
