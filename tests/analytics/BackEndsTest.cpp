/*
 * Runs the same six reports through each of the three back ends and compares what its service
 * receives. Firebase and AppMetrica must have their events as soon as the calls return, and differ
 * in the width of the level and in their log lines. GameAnalytics queues instead, so its tests
 * step the world and check the times of sending, the emptied queue and the loss of queued events
 * on destruction.
 */
#include <gtest/gtest.h>

#include "AnalyticsSceneFixture.h"
#include "analytics/AppMetricaAnalyticManager.h"
#include "analytics/FirebaseAnalyticManager.h"
#include "analytics/GameAnalyticsManager.h"
#include "platform/base/Log.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;

using BackEnds = TestSupport::AnalyticsScene;

// The order of these calls must match kEveryEvent below, since the tests compare whole lists.
void ReportEverything(IAnalytic& analytic) {
    analytic.LevelStarted(7);
    analytic.LevelNStarted(7);
    analytic.LevelFinished(7);
    analytic.LevelNFinished(7);
    analytic.LevelFail(7);
    analytic.LevelRestart(7);
}

const std::vector<std::string> kEveryEvent = {"hc_level_started",   "hc_level7_started", "hc_level_finished",
                                              "hc_level7_finished", "hc_level_fail",     "hc_level_restart"};

TEST_F(BackEnds, FirebaseLogsAtOnceWithA64BitLevelAndItsTraceLines) {
    FirebaseAnalyticManager firebase(services.firebase);
    LogCapture log;
    ReportEverything(firebase);
    EXPECT_EQ(Events("Firebase Analytics"), kEveryEvent);
    for (const auto& record : StartUpFree("Firebase Analytics")) {
        // Checked with ASSERT because the next lines index the first parameter.
        ASSERT_EQ(record.params.size(), 1u);
        EXPECT_EQ(record.params[0].first, "level");
        EXPECT_EQ(record.params[0].second, Engine::AnalyticsValue(int64_t{7}));
    }
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Info);
        lines.push_back(line.text);
    }
    // Seven lines for six calls: one extra line without a level stands between the first two
    // reports.
    EXPECT_EQ(lines, (std::vector<std::string>{"[LevelStarted]  == 7", "В аналитику попали", "[LevelNStarted]  == 7",
                                               "[LevelFinished]  == 7", "[LevelNFinished]  == 7", "[LevelFail]  == 7",
                                               "[LevelRestart] == 7"}));
}

TEST_F(BackEnds, AppMetricaReportsAtOnceWithA32BitLevel) {
    AppMetricaAnalyticManager appMetrica(services.appMetrica);
    LogCapture log;
    ReportEverything(appMetrica);
    EXPECT_EQ(Events("AppMetrica"), kEveryEvent);
    for (const auto& record : StartUpFree("AppMetrica")) {
        EXPECT_EQ(record.params, (Engine::AnalyticsParameters{{"level", int32_t{7}}}));
    }
    // Six reports leave a single line, so the other five must log nothing.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "level started appmetrica"));
}

TEST_F(BackEnds, GameAnalyticsSendsOneQueuedEventEveryTwoSecondsOfGameTime) {
    Core::Analytics::GameAnalyticsManager gameAnalytics(services.gameAnalytics);
    // Half a second with an empty queue, to show that idle frames send nothing.
    Step(30);
    EXPECT_TRUE(Events("GameAnalytics").empty()) << "nothing queued, nothing sent";

    ReportEverything(gameAnalytics);
    EXPECT_TRUE(Events("GameAnalytics").empty()) << "nothing is sent at once";
    const double queuedAt = world.time().time();
    // Six events at two seconds apiece take twelve seconds; the thirteenth is slack.
    StepSeconds(13.0);
    EXPECT_EQ(Events("GameAnalytics"), kEveryEvent);
    const auto records = StartUpFree("GameAnalytics");
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The first event (i = 0) is due at 2 s and the last (i = 5) at 12 s. The tolerance is two
        // and a half frames, about 0.042 s, and does not grow with i, so delays may not add up
        // along the queue.
        EXPECT_NEAR(records[i].time - queuedAt, 2.0 * double(i + 1), 2.5 / 60.0) << records[i].event;
        EXPECT_EQ(records[i].params, (Engine::AnalyticsParameters{{"level", int32_t{7}}}));
    }
    EXPECT_EQ(gameAnalytics.QueuedCount(), 0u);
}

TEST_F(BackEnds, GameAnalyticsDropsWhatIsQueuedWhenItGoes) {
    {
        Core::Analytics::GameAnalyticsManager gameAnalytics(services.gameAnalytics);
        gameAnalytics.LevelFail(1);
        // Sixty frames are one second, so the back end is destroyed halfway through the wait for
        // its first event.
        Step(60);
    }
    // Five more seconds would be ample for the event to appear if the queue still ran.
    StepSeconds(5.0);
    EXPECT_TRUE(Events("GameAnalytics").empty());
}

}  // namespace
