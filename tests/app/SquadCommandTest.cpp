// Runs the built `squad` executable the way a designer or a script does.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunSquad.h"
#include "support/TempDirectory.h"

namespace {

using Result = TestSupport::SquadRun;
using TestSupport::RunSquad;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(SquadCommand, CheckContentPassesOnTheGamesContent) {
    const Result result = RunSquad("check-content --content " SQUAD_SOURCE_CONTENT_DIR);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("content ok"), std::string::npos) << result.output;
}

TEST(SquadCommand, CheckContentNamesTheFileAndPlaceOfAFault) {
    TestSupport::TempDirectory dir;
    const std::string good =
        R"({"name": "Crate", "components": [{"type": "BoxCollider", "fields": {"_size": [1, 2, 1]}}]})";
    Write(dir.Path() / "props" / "Crate.json", good);
    EXPECT_EQ(RunSquad("check-content --content " + dir.Path().string()).exitCode, 0);

    Write(dir.Path() / "props" / "Broken.json",
          R"({"name": "Broken", "components": [{"type": "BoxCollider", "fields": {"_sise": [1, 2, 1]}}]})");
    const Result result = RunSquad("check-content --content " + dir.Path().string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("Broken.json"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("_sise"), std::string::npos) << result.output;
}

TEST(SquadCommand, CheckContentRefusesAParticleStyleThatIsNone) {
    TestSupport::TempDirectory dir;
    auto effect = [](const std::string& style) {
        return R"({"name": "Glow", "components": [{"type": "ParticleEffect", "fields": {"_effect": "Ring glow", "_style": ")" +
               style + R"("}}]})";
    };
    Write(dir.Path() / "fx" / "Glow.json", effect("Ring"));
    EXPECT_EQ(RunSquad("check-content --content " + dir.Path().string()).exitCode, 0);

    Write(dir.Path() / "fx" / "Glow.json", effect("Glitter"));
    const Result result = RunSquad("check-content --content " + dir.Path().string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("Glow.json"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("unknown ParticleStyle \"Glitter\""), std::string::npos) << result.output;
}

TEST(SquadCommand, CheckContentFailsOnABrokenCopyOfTheGamesContent) {
    TestSupport::TempDirectory dir;
    const std::filesystem::path content = dir.Path() / "content";
    std::filesystem::copy(SQUAD_SOURCE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ifstream in(content / "config" / "ResourceHolder.json");
    std::string holder((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string::size_type at = holder.find("levels/Level2");
    ASSERT_NE(at, std::string::npos);
    holder.replace(at, std::string("levels/Level2").size(), "levels/NoSuchLevel");
    std::ofstream(content / "config" / "ResourceHolder.json") << holder;

    const Result result = RunSquad("check-content --content " + content.string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("ResourceHolder.json"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("NoSuchLevel"), std::string::npos) << result.output;
}

// Changes to a copy of the shipped content that load but would break the game: check-content
// names each, and quickly.
TEST(SquadCommand, CheckContentRefusesContentThatWouldFailOnlyInTheGame) {
    struct Case {
        const char* file;    // changed in the copy
        const char* change;  // "screen NAME" nests that screen; "copies N" repeats the components
        const char* error;
    };
    const Case cases[] = {
        {"soldiers/PlayerRed.json", "screen ui/WinScreen", "screens belong in the game scene's user interface only"},
        {"levels/Level1.json", "screen ui/LobbyScreen", "screens belong in the game scene's user interface only"},
        {"runner/Runner.json", "screen ui/FailScreen", "screens belong in the game scene's user interface only"},
        {"runner/Runner.json", "copies 2000", "a second \"PlayerData\" on the same object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.change);
        TestSupport::TempDirectory dir;
        const std::filesystem::path content = dir.Path() / "content";
        std::filesystem::copy(SQUAD_SOURCE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        std::ifstream in(content / c.file);
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(in);
        in.close();
        const std::string change = c.change;
        if (change.starts_with("screen ")) {
            json["children"].push_back({{"template", change.substr(7)}});
        } else {
            const nlohmann::ordered_json components = json["components"];
            for (int i = 1; i < std::stoi(change.substr(7)); ++i) {
                for (const auto& component : components) {
                    json["components"].push_back(component);
                }
            }
        }
        std::ofstream(content / c.file) << json.dump();

        const Result result = RunSquad("check-content --content " + content.string());
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find(c.file), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(c.error), std::string::npos) << result.output;
    }
}

TEST(SquadCommand, CheckContentFailsWithoutAGameSceneToStartFrom) {
    struct Case {
        const char* what;
        std::optional<std::string> scene;  // the text of scenes/Game.json; none: no such file
        const char* error;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "no template file \"scenes/Game.json\""},
        {"zero bytes", std::string(), "Game.json: line 1, column 1: malformed JSON"},
        {"no entry component", std::string(R"({"name": "GameScene"})"), "has no ApplicationStart component"},
    };
    for (const Case& c : cases) {
        TestSupport::TempDirectory dir;
        const std::filesystem::path content = dir.Path() / "content";
        std::filesystem::copy(SQUAD_SOURCE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        std::filesystem::remove(content / "scenes" / "Game.json");
        if (c.scene) {
            Write(content / "scenes" / "Game.json", *c.scene);
        }
        const Result result = RunSquad("check-content --content " + content.string());
        EXPECT_EQ(result.exitCode, 1) << c.what << ": " << result.output;
        EXPECT_NE(result.output.find(c.error), std::string::npos) << c.what << ": " << result.output;
    }
}

TEST(SquadCommand, BadFlagsAreRefusedWithTheUsage) {
    for (const char* arguments : {"--frames -3", "--frames 9223372036854775807", "--headless --frames 5184001",
                                  "--log-level loud", "--no-such-flag", "--seed", "--headless --screen 0x960",
                                  "--headless --screen 540", "--headless --screen 540x960x2",
                                  "--headless --screen x960", "--headless --screen 9000x960", "--screen 540x960"}) {
        const Result result = RunSquad(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.output.find("usage: squad"), std::string::npos) << arguments;
    }
}

TEST(SquadCommand, TheLanguageFlagNamesTheDevicesLanguageAndAHeadlessRunIgnoresTheSystems) {
    TestSupport::TempDirectory dir;
    const struct {
        const char* flag;
        const char* level;
    } cases[] = {{"--language en-US", "Level 1"}, {"--language zh-CN", "关卡 1"}, {"", "关卡 1"}};
    for (const auto& c : cases) {
        Write(dir.Path() / "script.txt", std::string("frames 2\nexpect labels.lobby.level ") + c.level + "\n");
        const Result result =
            RunSquad(std::string("--headless --log-level error ") + c.flag + " --script " +
                         (dir.Path() / "script.txt").string() + " --data-dir " + (dir.Path() / "data").string(),
                     "LANG=en_US.UTF-8");
        EXPECT_EQ(result.exitCode, 0) << c.flag << ": " << result.output;
    }
    EXPECT_EQ(RunSquad("--language").exitCode, 2);
}

TEST(SquadCommand, HelpListsTheOptionsAndTheScenarioCommands) {
    const Result result = RunSquad("--help");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("usage: squad"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("drag-cell I J"), std::string::npos) << result.output;
}

TEST(SquadCommand, EveryCommandExplainsItselfOnHelp) {
    struct Case {
        const char* arguments;
        const char* usage;
    };
    const Case cases[] = {
        {"--help", "usage: squad ["},
        {"-h", "usage: squad ["},
        {"prefs --help", "usage: squad prefs dump"},
        {"prefs dump --help", "usage: squad prefs dump"},
        {"check-content --help", "usage: squad check-content"},
        {"check-content -h", "usage: squad check-content"},
        {"autoplay --help", "usage: squad autoplay"},
        {"autoplay --levels 3 -h", "usage: squad autoplay"},
    };
    for (const Case& c : cases) {
        const Result result = RunSquad(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.arguments << ": " << result.output;
        EXPECT_NE(result.output.find(c.usage), std::string::npos) << c.arguments << ": " << result.output;
    }
}

TEST(SquadCommand, AutoplaySaysWhyItTakesNoDataDirectory) {
    TestSupport::TempDirectory dir;
    const Result result = RunSquad("autoplay --levels 1 --data-dir " + dir.Path().string());
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("autoplay keeps no saves"), std::string::npos) << result.output;
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "nothing is written there";
}

TEST(SquadCommand, AScriptThatIsADirectoryOrCannotBeReadIsAnError) {
    TestSupport::TempDirectory dir;
    const std::string where = " --data-dir " + dir.Path().string();
    struct Case {
        std::string script;
        const char* error;
    };
    const Case cases[] = {
        {dir.Path().string(), "is a directory"},
        {(dir.Path() / "missing.txt").string(), "cannot read the script"},
        // Opens, then fails to read.
        {"/proc/self/mem", "reading the script /proc/self/mem failed"},
    };
    for (const Case& c : cases) {
        const Result result = RunSquad("--headless --log-level none --script " + c.script + where);
        EXPECT_EQ(result.exitCode, 2) << c.script << ": " << result.output;
        EXPECT_NE(result.output.find(c.error), std::string::npos) << result.output;
    }
}

TEST(SquadCommand, AnUnreadableStoreIsMovedAsideAndTheGamePlaysOnAFreshOne) {
    TestSupport::TempDirectory dir;
    Write(dir.Path() / "corrupt" / "prefs.sqlite3", std::string(5000, 'x'));
    const Result result =
        RunSquad("--headless --frames 5 --log-level warning --data-dir " + (dir.Path() / "corrupt").string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("it is kept as "), std::string::npos) << result.output;
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / "corrupt" / "prefs.sqlite3.unreadable-1"), 5000u);
}

// A run that can keep nothing says so: a warning naming the directory, the notice, and a
// non-zero exit, whatever is wrong with the directory.
TEST(SquadCommand, ARunThatCanSaveNothingSaysSoAndEndsNonZero) {
    TestSupport::TempDirectory dir;
    Write(dir.Path() / "file", "not a directory");
    std::filesystem::create_symlink(dir.Path() / "nowhere" / "at-all", dir.Path() / "dangling");
    std::filesystem::create_symlink(dir.Path() / "loop-b", dir.Path() / "loop-a");
    std::filesystem::create_symlink(dir.Path() / "loop-a", dir.Path() / "loop-b");
    std::filesystem::path deep = dir.Path();
    while (deep.string().size() < 4000) {
        deep /= std::string(200, 'd');
    }
    const std::filesystem::path cases[] = {
        dir.Path() / "file", dir.Path() / "file" / "sub", dir.Path() / "dangling", dir.Path() / "loop-a", deep,
    };
    for (const std::filesystem::path& dataDir : cases) {
        SCOPED_TRACE(dataDir.string().substr(0, 120));
        const Result result = RunSquad("--headless --frames 5 --log-level warning --data-dir " + dataDir.string());
        EXPECT_NE(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(dataDir.string()), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("nothing can be saved"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("OnApplicationQuit"), std::string::npos) << "no part fails at the quit";
    }
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / "file"), std::string("not a directory").size());
}

// A directory the game may read but not write: the save there is shown, with the notice, and the
// run ends non-zero. Root writes anywhere, so under root the game runs as nobody.
TEST(SquadCommand, AReadOnlyDataDirectoryShowsItsSaveWithTheNotice) {
    TestSupport::TempDirectory dir;
    const std::filesystem::path data = dir.Path() / "saves";
    const std::string where = " --data-dir " + data.string();
    ASSERT_EQ(RunSquad("prefs set LevelProgression 2" + where).exitCode, 0);
    ASSERT_EQ(RunSquad("prefs set Wallet '{\"MoneyData\":[{\"Type\":0,\"Count\":300}]}'" + where).exitCode, 0);
    Write(dir.Path() / "look.txt", "until Lobby 10\nexpect level 2\nexpect coins 300\nexpect shown.saveNotice true\n");
    std::filesystem::permissions(data,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    const std::string asNobody = ::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups" : "";
    const Result result =
        RunSquad("--headless --log-level warning --script " + (dir.Path() / "look.txt").string() + where, asNobody);
    EXPECT_EQ(result.exitCode, 4) << "every expectation held, the last save failed: " << result.output;
    EXPECT_NE(result.output.find("nothing can be saved in the data directory " + data.string()), std::string::npos)
        << result.output;
    std::filesystem::permissions(data, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(RunSquad("prefs dump" + where).output.find("\"LevelProgression\":2"), 1u);
}

TEST(SquadCommand, PrefsSetThenDumpThenReset) {
    TestSupport::TempDirectory dir;
    const std::string where = " --data-dir " + dir.Path().string();
    ASSERT_EQ(RunSquad("prefs set LevelProgression 4" + where).exitCode, 0);
    ASSERT_EQ(RunSquad("prefs set Wallet '{\"MoneyData\":[]}'" + where).exitCode, 0);
    EXPECT_EQ(RunSquad("prefs dump" + where).output,
              "{\"LevelProgression\":4,\"Wallet\":\"{\\\"MoneyData\\\":[]}\"}\n");
    ASSERT_EQ(RunSquad("prefs reset" + where).exitCode, 0);
    EXPECT_EQ(RunSquad("prefs dump" + where).output, "{}\n");
}

}  // namespace

namespace {

// A played level writes its trace lines only when asked for them: by default the terminal shows
// a player errors and warnings alone.
TEST(SquadCommand, TheGamesTraceLinesShowOnlyAtTheInfoLevel) {
    TestSupport::TempDirectory dir;
    const std::filesystem::path script = dir.Path() / "run.txt";
    Write(script, "frames 2\ntap 0.5 0.5\nwait 5\n");
    const std::string run = "--headless --script " + script.string() + " --data-dir " + dir.Path().string();
    const Result quiet = RunSquad(run);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "") << "nothing here is addressed to a player";

    const Result traced = RunSquad(run + " --log-level info");
    EXPECT_EQ(traced.exitCode, 0) << traced.output;
    for (const char* line : {"[info] Prepare State == enter", "[info] Start Paning !!!!!!!!!!!!!"}) {
        EXPECT_NE(traced.output.find(line), std::string::npos) << line << "\n" << traced.output;
    }
}

}  // namespace
