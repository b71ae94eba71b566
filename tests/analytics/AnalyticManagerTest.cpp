/*
 * Runs an AnalyticManager in a stepped world and checks which events reach the three services,
 * when they arrive and which counters are stored. Create injects the manager and runs its first
 * frame; the tests then report levels, step the world and read the sink. Start events need a
 * further step, while finish and fail events reach Firebase and AppMetrica within the call.
 * GameAnalytics gets its events from a timed queue, so those checks step whole seconds. Sink and
 * store outlive a manager, which lets one test play two runs in a row.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "AnalyticsSceneFixture.h"
#include "analytics/AnalyticManager.h"
#include "core/DISimple/ServiceLocator.h"
#include "platform/base/Log.h"

namespace {

using Core::DISimple::ServiceLocator;

// The authored back-end switches, set the way content sets them.
struct Switches {
    bool firebase = true;
    bool gameAnalytics = true;
    bool appmetrica = true;

    // Called with a field's name and a reference to its value, which it overwrites. An unknown
    // name fails the test, so a new authored switch needs a branch here.
    void operator()(std::string_view field, bool& value) const {
        if (field == "_firebase") {
            value = firebase;
        } else if (field == "_gameAnalytics") {
            value = gameAnalytics;
        } else if (field == "_appmetrica") {
            value = appmetrica;
        } else {
            ADD_FAILURE() << "unexpected authored field " << field;
        }
    }
};

class AnalyticManagerTest : public TestSupport::AnalyticsScene {
protected:
    AnalyticManager& Create(Switches switches = {}) {
        auto& manager = AddInjected<AnalyticManager>("Analytics", [&](AnalyticManager& m) { m.Authored(switches); });
        Step();  // Start loads the counters
        return manager;
    }
    // Ends the run the way the application does, or not at all.
    void EndRun(AnalyticManager& manager, bool pause) {
        // The pause is what stores the counters; destroying the manager alone leaves the store as
        // it was, like a killed application.
        if (pause) {
            world.SendApplicationPause(true);
        }
        world.Destroy(manager.gameObject());
        Step();
    }
    // The numbered event comes first: StartPair(2) gives hc_level2_started, then hc_level_started.
    // Finish events come the other way round.
    static std::vector<std::string> StartPair(int level) {
        return {"hc_level" + std::to_string(level) + "_started", "hc_level_started"};
    }
};

TEST_F(AnalyticManagerTest, FirstRunOfLevelOneSendsBothStartsAtTheEndOfTheFrame) {
    AnalyticManager& manager = Create();
    EXPECT_EQ(ServiceLocator::Resolve<AnalyticManager>(), &manager);
    manager.StartLevel(1);
    EXPECT_TRUE(sink.Records().empty()) << "not inside the call";
    Step();
    EXPECT_EQ(Events("Firebase Analytics"), StartPair(1));
    EXPECT_EQ(Events("AppMetrica"), StartPair(1));
    EXPECT_TRUE(Events("GameAnalytics").empty());
    // AppMetrica is sent to without a queue, so its record gives the moment of the report that the
    // queue's delays are measured from.
    const double reportedAt = StartUpFree("AppMetrica")[0].time;

    StepSeconds(5.0);
    const auto gameAnalytics = StartUpFree("GameAnalytics");
    ASSERT_EQ(Events("GameAnalytics"), StartPair(1));
    // The queue first sees the events in the frame after they were reported.
    EXPECT_NEAR(gameAnalytics[0].time - reportedAt, 2.0 + 1.0 / 60.0, 1.5 / 60.0);
    // The second event is due two seconds after the first: 4.0 + 1/60 is about 4.017 s, give or
    // take one and a half frames (0.025 s).
    EXPECT_NEAR(gameAnalytics[1].time - reportedAt, 4.0 + 1.0 / 60.0, 1.5 / 60.0);
}

TEST_F(AnalyticManagerTest, ReplayingALostLevelSendsNoSecondStartPair) {
    AnalyticManager& manager = Create();
    manager.StartLevel(3);
    Step();
    manager.FailLevel(3);
    // Both counters already stand at 3 from the first start, so this one adds no event and the
    // failure stays last in the list.
    manager.StartLevel(3);
    Step();
    const std::vector<std::string> expected = {"hc_level3_started", "hc_level_started", "hc_level_fail"};
    EXPECT_EQ(Events("Firebase Analytics"), expected);
    EXPECT_EQ(Events("AppMetrica"), expected);
    // Three queued events at two seconds apiece need about six seconds, so seven leave some slack.
    StepSeconds(7.0);
    EXPECT_EQ(Events("GameAnalytics"), expected);
}

TEST_F(AnalyticManagerTest, AWinSendsBothFinishEventsWithTheLevel) {
    AnalyticManager& manager = Create();
    manager.FinishLevel(3);
    // Read without a step in between: a finish is sent inside the call, unlike a start.
    const std::vector<std::string> expected = {"hc_level_finished", "hc_level3_finished"};
    EXPECT_EQ(Events("Firebase Analytics"), expected);
    EXPECT_EQ(Events("AppMetrica"), expected);
    StepSeconds(5.0);
    EXPECT_EQ(Events("GameAnalytics"), expected);
    for (const char* service : {"Firebase Analytics", "AppMetrica", "GameAnalytics"}) {
        // The level is expected as a 64-bit value from Firebase and as a 32-bit value from the
        // other two.
        const Engine::AnalyticsValue level =
            std::string(service) == "Firebase Analytics" ? Engine::AnalyticsValue(int64_t{3}) : int32_t{3};
        for (const auto& record : StartUpFree(service)) {
            EXPECT_EQ(record.params, (Engine::AnalyticsParameters{{"level", level}})) << service;
        }
    }
}

TEST_F(AnalyticManagerTest, CountersSurviveAPauseIntoAFreshRunButNotAKill) {
    struct Case {
        bool pausedBeforeTheEnd;
        std::vector<std::string> startsInTheNextRun;
    };
    // After a pause the next run loads 2, so starting level 2 again sends nothing. After a kill it
    // begins at -1 and sends the pair for level 2 once more.
    const Case cases[] = {{true, {}}, {false, StartPair(2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pausedBeforeTheEnd ? "paused" : "killed");
        // The store is shared by both cases, so counters saved by the paused one would otherwise
        // be loaded in the killed one.
        store.DeleteAll();
        AnalyticManager& first = Create();
        first.StartLevel(2);
        Step();
        EndRun(first, c.pausedBeforeTheEnd);
        EXPECT_EQ(store.HasKey("_eventNStart"), c.pausedBeforeTheEnd);
        EXPECT_FALSE(ServiceLocator::IsServiceExist<AnalyticManager>()) << "unregistered when destroyed";
        // Drops the first run's start events, so that the check below sees the second run alone.
        sink.Clear();

        AnalyticManager& second = Create();
        EXPECT_EQ(second.EventNStart(), c.pausedBeforeTheEnd ? 2 : -1);
        second.StartLevel(2);
        Step();
        EXPECT_EQ(Events("AppMetrica"), c.startsInTheNextRun);
        EndRun(second, false);
    }
}

TEST_F(AnalyticManagerTest, QuitStoresTheCountersAndWritesItsLines) {
    // Set before Create, since the counters are loaded in the manager's first frame. The other
    // counter is left unset and therefore reads -1.
    store.SetInt("_eventNStart", 4);
    Engine::LogCapture log;
    AnalyticManager& manager = Create();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Start 4"));
    EXPECT_EQ(manager.EventStart(), -1);
    manager.StartLevel(5);
    Step();
    // The line holds the level and then both counters as they were before this start: 5, 4 and -1.
    // Both become 5 afterwards, which the quit below stores.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Startlevel 5 4 -1"));
    world.SendApplicationPause(false);
    EXPECT_EQ(store.GetInt("_eventNStart"), 4) << "resuming stores nothing";
    world.SendApplicationQuit();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "SaveLevelStatus"));
    EXPECT_EQ(store.GetInt("_eventNStart"), 5);
    EXPECT_EQ(store.GetInt("_eventStart"), 5);
}

TEST_F(AnalyticManagerTest, DisabledBackEndsGetNothingWhileCountersAreStillKept) {
    AnalyticManager& manager = Create({false, false, false});
    manager.StartLevel(1);
    Step();
    manager.FinishLevel(1);
    StepSeconds(3.0);
    EXPECT_TRUE(sink.Records().empty());
    // The one root is the manager's own object.
    EXPECT_TRUE(world.roots().size() == 1u) << "no queue routine, so no timer object";
    EXPECT_EQ(manager.EventNStart(), 1);
    world.SendApplicationPause(true);
    EXPECT_EQ(store.GetInt("_eventStart"), 1);
}

TEST_F(AnalyticManagerTest, OnlyTheEnabledBackEndsReceiveReports) {
    AnalyticManager& manager = Create({false, true, true});
    manager.FailLevel(9);
    // One queued event is due after about two seconds, so three are enough.
    StepSeconds(3.0);
    EXPECT_TRUE(Events("Firebase Analytics").empty());
    EXPECT_EQ(Events("AppMetrica"), std::vector<std::string>{"hc_level_fail"});
    EXPECT_EQ(Events("GameAnalytics"), std::vector<std::string>{"hc_level_fail"});
}

}  // namespace
