/*
 * Checks how AnalyticDecorator hands a report on to the back ends added to it, using mocks in
 * their place. One test fixes the order across two back ends, the other what happens when the
 * first of them throws. Expectations are set while the test still holds the mocks, because
 * ownership then moves into the decorator.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/AnalyticDecorator.h"

namespace {

using ::testing::InSequence;
using ::testing::Throw;

class MockAnalytic : public IAnalytic {
public:
    MOCK_METHOD(void, LevelStarted, (int32_t), (override));
    MOCK_METHOD(void, LevelFinished, (int32_t), (override));
    MOCK_METHOD(void, LevelNStarted, (int32_t), (override));
    MOCK_METHOD(void, LevelNFinished, (int32_t), (override));
    MOCK_METHOD(void, LevelFail, (int32_t), (override));
    MOCK_METHOD(void, LevelRestart, (int32_t), (override));
};

TEST(AnalyticDecorator, PassesEachReportToEveryBackEndInOrder) {
    AnalyticDecorator decorator;
    decorator.LevelFail(1);  // empty: nothing to call

    auto first = std::make_unique<MockAnalytic>();
    auto second = std::make_unique<MockAnalytic>();
    {
        // The sequence spans both mocks, so for each report the first back end must be called
        // before the second, and both before the next report. Expectations join it when they are
        // created, so the order still holds for the calls made after this block.
        InSequence order;
        EXPECT_CALL(*first, LevelNStarted(4));
        EXPECT_CALL(*second, LevelNStarted(4));
        EXPECT_CALL(*first, LevelStarted(4));
        EXPECT_CALL(*second, LevelStarted(4));
        EXPECT_CALL(*first, LevelFinished(4));
        EXPECT_CALL(*second, LevelFinished(4));
        EXPECT_CALL(*first, LevelNFinished(4));
        EXPECT_CALL(*second, LevelNFinished(4));
        EXPECT_CALL(*first, LevelFail(5));
        EXPECT_CALL(*second, LevelFail(5));
        EXPECT_CALL(*first, LevelRestart(5));
        EXPECT_CALL(*second, LevelRestart(5));
    }
    decorator.AddAnalytics(std::move(first));
    decorator.AddAnalytics(std::move(second));
    decorator.LevelNStarted(4);
    decorator.LevelStarted(4);
    decorator.LevelFinished(4);
    decorator.LevelNFinished(4);
    decorator.LevelFail(5);
    decorator.LevelRestart(5);
}

TEST(AnalyticDecorator, ABackEndThatFailsStopsThePass) {
    AnalyticDecorator decorator;
    auto failing = std::make_unique<MockAnalytic>();
    auto after = std::make_unique<MockAnalytic>();
    EXPECT_CALL(*failing, LevelFail(2)).WillOnce(Throw(std::runtime_error("service down")));
    // Without an argument list this matches LevelFail with any level, so a single call to the
    // later back end fails the test.
    EXPECT_CALL(*after, LevelFail).Times(0);
    decorator.AddAnalytics(std::move(failing));
    decorator.AddAnalytics(std::move(after));
    // The exception must reach the caller unchanged, not be swallowed on the way.
    EXPECT_THROW(decorator.LevelFail(2), std::runtime_error);
    EXPECT_THROW(decorator.AddAnalytics(nullptr), std::invalid_argument);
}

}  // namespace
