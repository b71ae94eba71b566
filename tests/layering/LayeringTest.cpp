/*
 * Holds the real source tree to the room rules, then tests the scanner itself on a small tree
 * written to a temporary directory. The first two tests depend on the build passing in the source
 * path and a comma-separated folder list. The fixture test writes one include per file, scans once
 * and looks up each report by file name, so both the allowed and the refused cases are checked
 * against the same result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "layering/IncludeScan.h"
#include "support/TempDirectory.h"

namespace {

std::string Describe(const std::vector<Layering::Violation>& violations) {
    std::string text;
    for (const auto& v : violations) {
        text += v.ToString() + "\n";
    }
    return text;
}

TEST(Layering, EveryIncludeOfTheSourcesKeepsTheRoomRules) {
    const auto violations = Layering::ScanIncludes(SQUAD_SOURCE_DIR);
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

TEST(Layering, EveryGameFolderTheBuildCompilesHasARoom) {
    std::vector<std::string> folders;
    std::istringstream list(SQUAD_GAME_FOLDERS);
    for (std::string folder; std::getline(list, folder, ',');) {
        folders.push_back(folder);
    }
    // Guards against an empty or cut-off list, with which the check below would pass without
    // testing anything.
    ASSERT_GE(folders.size(), 8u) << SQUAD_GAME_FOLDERS;
    const auto missing = Layering::FoldersWithoutRoom(folders);
    // front() on an empty vector would be invalid, but the message is evaluated only when the
    // expectation fails, and then there is at least one entry.
    EXPECT_TRUE(missing.empty()) << "no room for src/" << missing.front();
}

TEST(Layering, AForbiddenIncludeIsReportedWithItsFileAndInclude) {
    struct Case {
        const char* file;
        const char* include;
        const char* reason;  // what the report says; nullptr when the include is allowed
    };
    // Each file name must appear once, because it is both the fixture's path and the key of its
    // report. The refusals cover each branch: ui to analytics share a layer, ui to platform/shell
    // goes downwards but hits a private room, and the angle-bracket cases meet the header owners.
    const Case cases[] = {
        {"src/arena/Arena.cpp", "\"level/unit/SolderController.h\"", nullptr},
        {"src/core/Events/Events.h", "\"player/records/TypeSolder.h\"", nullptr},
        {"src/core/Events/Bad.h", "\"arena/Cell.h\"", "core may not include arena"},
        {"src/platform/scene/World.h", "\"core/Events/EventAggregator.h\"", "platform/scene may not include core"},
        {"src/level/unit/Unit.h", "\"level/LevelController.h\"", "level/unit may not include level"},
        {"src/combat/Panel.cpp", "\"level/CameraFollow.h\"", "combat may not include level"},
        {"src/ui/View.cpp", "\"analytics/Manager.h\"", "ui may not include analytics"},
        {"src/flow/Flow.cpp", "\"core/Installers/Installers.h\"", "flow may not include core/Installers"},
        {"app/main.cpp", "\"core/Installers/GameScene.h\"", nullptr},
        {"src/ui/Shell.cpp", "\"platform/shell/HeadlessShell.h\"", "only core/Installers, app may include"},
        {"src/ui/Window.cpp", "<GLFW/glfw3.h>", "may include this header"},
        {"src/platform/render/Canvas.cpp", "<GLES3/gl3.h>", "may include this header"},
        {"src/platform/render/gl/Device.cpp", "<GLES3/gl3.h>", nullptr},
        {"src/player/Save.cpp", "<sqlite3.h>", "only platform/store/ may include"},
        {"src/platform/store/Sqlite.cpp", "<sqlite3.h>", nullptr},
        {"src/platform/shell/WebShell.cpp", "<emscripten/html5.h>", nullptr},
        {"src/platform/shell/DesktopShell.cpp", "<emscripten.h>", "may include this header"},
        {"src/platform/audio/Audio.cpp", "<AL/al.h>", nullptr},
        {"src/core/Sound.cpp", "<AL/al.h>", "only platform/audio/ may include"},
        {"src/core/Missing.cpp", "\"nowhere/Thing.h\"", "names a file in no room"},
        {"src/core/Plain.cpp", "<vector>", nullptr},
    };
    TestSupport::TempDirectory root;
    for (const Case& c : cases) {
        const std::filesystem::path file = root.Path() / c.file;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the contents are on disk
        // before the scan reads them.
        std::ofstream(file) << "// a fixture\n#include " << c.include << "\n";
    }
    // This file has no include at all: being in no room is enough for a report, and that report
    // carries no include text.
    std::filesystem::create_directories(root.Path() / "src/extras");
    std::ofstream(root.Path() / "src/extras/Bot.cpp") << "int x;\n";

    std::map<std::string, std::string> reported;
    for (const auto& v : Layering::ScanIncludes(root.Path())) {
        // A second report for the same file would overwrite the first in the map, so duplicates
        // are caught before the assignment.
        EXPECT_EQ(reported.count(v.file), 0u) << "one report per fixture file: " << v.ToString();
        reported[v.file] = v.ToString();
    }
    for (const Case& c : cases) {
        const auto it = reported.find(c.file);
        if (c.reason == nullptr) {
            // The end iterator is not dereferenced on success, since the message is built only
            // when a report was found.
            EXPECT_EQ(it, reported.end()) << it->second;
            continue;
        }
        ASSERT_NE(it, reported.end()) << c.file << " including " << c.include << " was not reported";
        // The file and include are checked as one piece, in the form ToString writes them; the
        // reason is matched separately and may be just a fragment of the full text.
        EXPECT_NE(it->second.find(std::string(c.file) + ": #include " + c.include), std::string::npos) << it->second;
        EXPECT_NE(it->second.find(c.reason), std::string::npos) << it->second;
    }
    ASSERT_EQ(reported.count("src/extras/Bot.cpp"), 1u) << "a folder with no room is reported";
    EXPECT_NE(reported["src/extras/Bot.cpp"].find("in no room"), std::string::npos);
}

TEST(Layering, AFileBelongsToTheDeepestRoomItsPathStartsWith) {
    EXPECT_EQ(Layering::RoomOf("core/Installers/GameScene.h"), "core/Installers");
    EXPECT_EQ(Layering::RoomOf("core/Events/GameEvents.h"), "core");
    EXPECT_EQ(Layering::RoomOf("platform/render/gl/GlDevice.h"), "platform/render/gl");
    // Shares its first letters with the room player/records but is not inside that folder, so it
    // falls back to player.
    EXPECT_EQ(Layering::RoomOf("player/recordsX.h"), "player");
    EXPECT_EQ(Layering::RoomOf("app/Options.h"), "app");
    EXPECT_EQ(Layering::RoomOf("extras/Bot.h"), "");
}

}  // namespace
