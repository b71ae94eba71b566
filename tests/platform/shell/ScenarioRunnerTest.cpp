#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/scene/Component.h"
#include "platform/scene/Input.h"
#include "platform/scene/World.h"
#include "platform/shell/EngineSystems.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/shell/ScenarioRunner.h"

namespace {

using Engine::ScenarioRunner;
using Json = nlohmann::ordered_json;

// Counts taps and records the pointer the game saw, so scripts have something to observe.
struct PointerWatcher : Engine::Component {
    int downs = 0;
    int ups = 0;
    glm::vec2 lastDown{0.0f};
    glm::vec2 lastUp{0.0f};
    void Update() override {
        if (Engine::Input::GetMouseButtonDown(0)) {
            ++downs;
            lastDown = Engine::Input::mousePosition();
        }
        if (Engine::Input::GetMouseButtonUp(0)) {
            ++ups;
            lastUp = Engine::Input::mousePosition();
        }
    }
};

struct FakeHost : Engine::IScenarioHost {
    Engine::World* world = nullptr;
    PointerWatcher* watcher = nullptr;
    std::map<std::string, glm::vec2> shown;
    bool hasAutopilot = false;
    bool autopilotOn = false;
    int pilotedFrames = 0;
    double pilotedSeconds = 0.0;
    bool SetAutopilot(bool on) override {
        autopilotOn = on;
        return hasAutopilot;
    }
    void BeforeFrame(double seconds) override {
        pilotedFrames += autopilotOn ? 1 : 0;
        pilotedSeconds += autopilotOn ? seconds : 0.0;
    }
    Json Dump() override {
        Json dump;
        dump["state"] = world->time().frameCount() >= 30 ? "Lobby" : "Prepare";
        dump["frame"] = world->time().frameCount();
        dump["labels"] = {{"lobby.level", "关卡 1"}, {"lobby.coins", "100"}};
        dump["cells"] = Json::array({{{"index", 0}, {"grade", "Th_Red"}}, {{"index", 1}, {"grade", "Th_Empti"}}});
        dump["taps"] = watcher->downs;
        return dump;
    }
    std::optional<glm::vec2> ElementCenter(const std::string& name) override {
        auto it = shown.find(name);
        return it == shown.end() ? std::nullopt : std::optional<glm::vec2>(it->second);
    }
    // Two cells, "cell.0" and "cell.1".
    std::optional<glm::vec2> NamedPoint(const std::string& name) override {
        if (name != "cell.0" && name != "cell.1") {
            return std::nullopt;
        }
        return glm::vec2(name == "cell.0" ? 100.0f : 200.0f, 200.0f);
    }
};

class Scenario : public ::testing::Test {
protected:
    Scenario() {
        Engine::AddEngineSystems(world);
        host.world = &world;
        host.watcher = &world.CreateGameObject("watcher").AddComponent<PointerWatcher>();
    }
    Engine::ScenarioResult Run(const std::string& script) {
        std::istringstream in(script);
        return runner.Run(in);
    }
    Engine::World world;
    FakeHost host;
    std::ostringstream out;
    ScenarioRunner runner{world, host, out};
};

TEST_F(Scenario, StepsFramesAndTimeAndWaitsForStatesAndValues) {
    const auto result =
        Run("# a comment line\n"
            "frames 10\n"
            "wait 0.5   # thirty more frames\n"
            "expect frame 40\n"
            "until Lobby 5\n"
            "await taps 0\n"
            "expect labels.lobby.level 关卡 1\n"
            "expect labels.lobby.coins \"100\"\n"
            "expect cells.0.grade Th_Red\n");
    EXPECT_TRUE(result.ok) << result.error;
}

// A host that reads one member alone, counting how often the whole dump was built.
struct MemberHost : FakeHost {
    int wholeDumps = 0;
    Json Dump() override {
        ++wholeDumps;
        Json dump = FakeHost::Dump();
        dump["top.level"] = 7;  // a top-level key with a dot in it
        return dump;
    }
    std::optional<Json> DumpMember(const std::string& name) override {
        Json dump = FakeHost::Dump();
        auto it = dump.find(name);
        return it == dump.end() ? std::nullopt : std::optional<Json>(*it);
    }
};

// Waits and expectations read the one member their key starts in, frame after frame, and
// still find a key the members do not answer for in the whole dump.
TEST(ScenarioMembers, WaitsAndExpectationsReadTheirOneMemberAlone) {
    Engine::World world;
    Engine::AddEngineSystems(world);
    MemberHost host;
    host.world = &world;
    host.watcher = &world.CreateGameObject("watcher").AddComponent<PointerWatcher>();
    std::ostringstream out;
    ScenarioRunner runner{world, host, out};
    std::istringstream script(
        "until Lobby 5\n"
        "await frame 40 5\n"
        "expect labels.lobby.level 关卡 1\n"
        "expect cells.1.grade Th_Empti\n");
    const auto result = runner.Run(script);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(host.wholeDumps, 0);

    std::istringstream dotted("expect top.level 7\nexpect no.such.key 1\n");
    const auto second = runner.Run(dotted);
    EXPECT_FALSE(second.ok);
    EXPECT_NE(second.error.find("line 2"), std::string::npos) << second.error;
    EXPECT_EQ(host.wholeDumps, 2) << "both keys fell back to the whole dump";
}

TEST_F(Scenario, PointerCommandsUseScreenFractionsFromTheBottomLeft) {
    host.shown["FightButton"] = {270.0f, 100.0f};
    const auto result =
        Run("tap 0.5 0.25\n"
            "click FightButton\n"
            "drag-cell 0 1\n"
            "drag 0.1 0.1 0.9 0.1 0.5\n"
            "dump\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(host.watcher->downs, 4);
    EXPECT_EQ(host.watcher->ups, 4);
    EXPECT_FLOAT_EQ(host.watcher->lastDown.x, 54.0f);
    EXPECT_FLOAT_EQ(host.watcher->lastUp.x, 486.0f);
    EXPECT_NE(out.str().find("\"taps\":4"), std::string::npos) << out.str();
}

TEST_F(Scenario, ErrorsNameTheLineAndStopTheRun) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frames 1\njump 3\nframes 1\n", "line 2: unknown command 'jump'"},
        {"frames many\n", "line 1: bad whole number 'many' for frames"},
        {"frames -1\n", "line 1: '-1' frames is out of range [0, 5184000]"},
        {"frames 5184001\n", "line 1: '5184001' frames is out of range [0, 5184000]"},
        {"frames 9223372036854775807\n", "line 1: '9223372036854775807' frames is out of range [0, 5184000]"},
        {"click FightButton\n", "line 1: 'FightButton' is not shown"},
        {"\n\nuntil Finish 1\n", "line 3: timed out after 1 s"},
        {"expect cells.1.grade Th_Red\n", "line 1: expected cells.1.grade to be \"Th_Red\", got \"Th_Empti\""},
        {"expect nothing.here 1\n", "line 1: expected nothing.here to be 1, got (missing)"},
        {"drag-cell 0 7\n", "line 1: no player cell 7"},
        {"tap 0.5\n", "line 1: usage: tap X Y"},
        // Timeouts become frame counts: beyond a day of game time they would overflow.
        {"wait 1e300\n", "line 1: '1e300' seconds for wait is out of range [0, 86400]"},
        {"wait inf\n", "line 1: bad number 'inf' for wait"},
        {"until Lobby 1e30\n", "line 1: '1e30' seconds for until is out of range [0, 86400]"},
        {"until Lobby nan\n", "line 1: bad number 'nan' for until"},
        {"await taps 5 inf\n", "line 1: bad number 'inf' for await"},
        {"await taps 5 -nan\n", "line 1: bad number '-nan' for await"},
        {"await taps 5 9e99\n", "line 1: '9e99' seconds for await is out of range [0, 86400]"},
        {"drag 0 0 1 1 1e20\n", "line 1: '1e20' seconds for drag is out of range [0, 86400]"},
    };
    for (const Case& c : cases) {
        const auto result = Run(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.error, c.error) << c.script;
    }
    EXPECT_LT(world.time().frameCount(), 200) << "a failed run stops at its failing line";
}

TEST_F(Scenario, AValueNestedTooDeepIsAnErrorNotACrash) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const char* command : {"expect taps ", "await taps "}) {
        const auto result = Run(command + deep + " 1\n");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "line 1: the value is nested deeper than 32 levels") << command;
    }
}

TEST_F(Scenario, TheUsageListsEveryCommandTheRunnerKnows) {
    const std::string usage = ScenarioRunner::UsageText();
    std::istringstream lines(usage);
    int listed = 0;
    for (std::string line; std::getline(lines, line); ++listed) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        // Called with a bad argument list, a known command answers with its usage, never "unknown".
        const auto result = runner.RunLine(name + " 1 2 3 4 5 6 7", 1);
        EXPECT_EQ(result.error.find("unknown command"), std::string::npos) << line;
    }
    EXPECT_EQ(listed, 17);
    for (const char* usageLine : {"drag-cell I J", "await KEY VALUE [SECONDS]", "drag X0 Y0 X1 Y1 SECONDS"}) {
        EXPECT_NE(usage.find(usageLine), std::string::npos) << usageLine;
    }
}

// Every frame a command steps reaches the autopilot while it is on: frames, waits, taps, and the
// frames an `await` steps through.
TEST_F(Scenario, TheAutopilotSeesEveryFrameTheScriptStepsWhileItIsOn) {
    host.hasAutopilot = true;
    const auto result =
        Run("frames 2\nautopilot on\nframes 5\nwait 0.5\ntap 0.5 0.5\nawait frame 60 5\n"
            "autopilot off\nframes 4\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(host.pilotedFrames, 5 + 30 + 2 + 21);
    // The pilot is told each frame's step, which headless is always the same.
    EXPECT_NEAR(host.pilotedSeconds, host.pilotedFrames * Engine::HeadlessShell::kFrameSeconds, 1e-9);
    EXPECT_FALSE(host.autopilotOn);

    const auto bad = Run("autopilot maybe\n");
    EXPECT_NE(bad.error.find("line 1: autopilot needs on or off"), std::string::npos) << bad.error;
}

TEST_F(Scenario, AHostWithoutAnAutopilotSaysSo) {
    const auto result = Run("frames 1\nautopilot on\n");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("line 2: this game has no autopilot"), std::string::npos) << result.error;
}

TEST_F(Scenario, QuitEndsTheRun) {
    const auto result = Run("quit\nframes 100\n");
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.quit);
    EXPECT_EQ(world.time().frameCount(), 0);
}

// The game ending itself, as it does when it cannot start.
struct QuitAtFrame : Engine::Component {
    int64_t frame = 0;
    void Update() override {
        if (world().time().frameCount() >= frame) {
            world().RequestQuit(4);
        }
    }
};

TEST_F(Scenario, TheGameQuittingStopsEvenALongWait) {
    for (const char* script : {"frames 5184000\n", "wait 86400\n", "until Nowhere 86400\n", "await taps 99 86400\n",
                               "drag 0 0 1 1 86400\n"}) {
        Engine::World quitting;
        Engine::AddEngineSystems(quitting);
        quitting.CreateGameObject("quitter").AddComponent<QuitAtFrame>().frame = quitting.time().frameCount() + 5;
        FakeHost quittingHost;
        quittingHost.world = &quitting;
        quittingHost.watcher = &quitting.CreateGameObject("watcher").AddComponent<PointerWatcher>();
        ScenarioRunner quittingRunner{quitting, quittingHost, out};
        std::istringstream in(script + std::string("frames 1000\n"));
        const auto result = quittingRunner.Run(in);
        EXPECT_TRUE(result.ok) << script << result.error;
        EXPECT_TRUE(result.quit) << script;
        EXPECT_LT(quitting.time().frameCount(), 20) << script;
    }
}

TEST(DumpPath, FindsKeysThatContainDotsAndArrayIndices) {
    const Json dump = Json::parse(R"({"a":{"b.c":{"d":1},"b":{"c":2}},"list":[{"x":3}]})");
    EXPECT_EQ(*Engine::FindDumpValue(dump, "a.b.c.d"), 1);
    EXPECT_EQ(*Engine::FindDumpValue(dump, "a.b.c"), Json::parse(R"({"d":1})"));
    EXPECT_EQ(*Engine::FindDumpValue(dump, "list.0.x"), 3);
    EXPECT_EQ(Engine::FindDumpValue(dump, "list.1.x"), nullptr);
    EXPECT_EQ(Engine::FindDumpValue(dump, "missing"), nullptr);
}

}  // namespace
