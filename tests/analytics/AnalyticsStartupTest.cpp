#include <gtest/gtest.h>

#include "AnalyticsSceneFixture.h"
#include "analytics/AnalyticsStartup.h"
#include "platform/Log.h"

namespace {

using StartUp = TestSupport::AnalyticsScene;

std::vector<std::string> Calls(const Engine::MemoryAnalyticsSink& sink) {
    std::vector<std::string> calls;
    for (const auto& record : sink.Records()) {
        calls.push_back(record.service + " " + record.event);
    }
    return calls;
}

TEST_F(StartUp, FacebookInitialisesOnceActivatesEachTimeAndFollowsTheGameShownFlag) {
    auto& first = world.CreateGameObject("Facebook").AddComponent<FacebookAnalytics>(services.facebook);
    world.CreateGameObject("Facebook2").AddComponent<FacebookAnalytics>(services.facebook);
    EXPECT_EQ(Calls(sink),
              (std::vector<std::string>{"Facebook Init", "Facebook ActivateApp", "Facebook ActivateApp"}));

    services.facebook.NotifyGameShown(false);
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    services.facebook.NotifyGameShown(true);
    EXPECT_EQ(world.time().timeScale(), 1.0f);

    world.DestroyImmediate(first.gameObject());
    services.facebook.NotifyGameShown(false);
    EXPECT_EQ(world.time().timeScale(), 1.0f) << "the destroyed component no longer answers";
}

TEST_F(StartUp, FirebaseKeepsTheAppOnlyWhenDependenciesAreAvailable) {
    Engine::LogCapture log;
    auto& available = world.CreateGameObject("Firebase").AddComponent<FirebaseAnalytics>(services.firebase);
    EXPECT_EQ(available.app(), nullptr) << "checked before the first frame, not on creation";
    Step();
    EXPECT_EQ(available.app(), services.firebase.DefaultInstance());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "FierbaseAnalytic == ok"));

    log.Clear();
    Engine::FirebaseAnalyticsClient broken(sink, {},
                                           Engine::FirebaseAnalyticsClient::DependencyStatus::Unavailable);
    auto& unavailable = world.CreateGameObject("Firebase2").AddComponent<FirebaseAnalytics>(broken);
    Step();
    EXPECT_EQ(unavailable.app(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StartUp, GameAnalyticsIsInitialisedBeforeTheFirstFrame) {
    auto& manager = world.CreateGameObject("GA").AddComponent<GAManager>(services.gameAnalytics);
    EXPECT_EQ(GAManager::instance.Get(), &manager);
    EXPECT_FALSE(services.gameAnalytics.IsInitialized());
    Step();
    EXPECT_TRUE(services.gameAnalytics.IsInitialized());
    EXPECT_EQ(Calls(sink), std::vector<std::string>{"GameAnalytics Initialize"});
}

}  // namespace
