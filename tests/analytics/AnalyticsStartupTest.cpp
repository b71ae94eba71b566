/*
 * Checks when the three start-up components set up their services: Facebook as soon as it is
 * added, Firebase and GameAnalytics in the first frame after that. The tests therefore look at the
 * state both before and after a Step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AnalyticsSceneFixture.h"
#include "analytics/AnalyticsStartup.h"
#include "platform/base/Log.h"

namespace {

using StartUp = TestSupport::AnalyticsScene;

// Joins service and event, as in "Facebook Init". Start-up calls are kept here, whereas the
// fixture's Events leaves them out.
std::vector<std::string> Calls(const Engine::MemoryAnalyticsSink& sink) {
    std::vector<std::string> calls;
    for (const auto& record : sink.Records()) {
        calls.push_back(record.service + " " + record.event);
    }
    return calls;
}

TEST_F(StartUp, FacebookInitialisesOnceActivatesEachTimeAndFollowsTheGameShownFlag) {
    auto& first = AddInjected<FacebookAnalytics>("Facebook");
    AddInjected<FacebookAnalytics>("Facebook2");
    EXPECT_EQ(Calls(sink), (std::vector<std::string>{"Facebook Init", "Facebook ActivateApp", "Facebook ActivateApp"}));

    services.facebook.NotifyGameShown(false);
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    services.facebook.NotifyGameShown(true);
    EXPECT_EQ(world.time().timeScale(), 1.0f);

    // Facebook2 is still alive, yet the time scale stays at 1 below: the component that ran Init
    // is the one that follows the flag.
    world.DestroyImmediate(first.gameObject());
    services.facebook.NotifyGameShown(false);
    EXPECT_EQ(world.time().timeScale(), 1.0f) << "the destroyed component no longer answers";
}

TEST_F(StartUp, FirebaseKeepsTheAppOnlyWhenDependenciesAreAvailable) {
    Engine::LogCapture log;
    auto& available = AddInjected<FirebaseAnalytics>("Firebase");
    EXPECT_EQ(available.app(), nullptr) << "checked before the first frame, not on creation";
    Step();
    EXPECT_EQ(available.app(), services.firebase.DefaultInstance());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "FierbaseAnalytic == ok"));

    // Removes the first component's "ok" line, so the empty log at the end speaks for the second
    // one alone.
    log.Clear();
    Engine::FirebaseAnalyticsClient broken(sink, {}, Engine::FirebaseAnalyticsClient::DependencyStatus::Unavailable);
    // The container's clients always answer "available": this one is handed over directly.
    auto root = std::make_unique<Engine::GameObject>("Firebase2");
    auto& unavailable = root->AddComponent<FirebaseAnalytics>();
    // The client has to be handed over before the object joins the world, where the component
    // wakes and its Start then asks for the dependencies.
    unavailable.Constructor(broken);
    world.Add(std::move(root));
    Step();
    EXPECT_EQ(unavailable.app(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StartUp, GameAnalyticsIsInitialisedBeforeTheFirstFrame) {
    auto& manager = AddInjected<GAManager>("GA");
    EXPECT_EQ(GAManager::instance.Get(), &manager);
    // Creation sets the static instance, but the service itself waits for the first frame.
    EXPECT_FALSE(services.gameAnalytics.IsInitialized());
    Step();
    EXPECT_TRUE(services.gameAnalytics.IsInitialized());
    EXPECT_EQ(Calls(sink), std::vector<std::string>{"GameAnalytics Initialize"});
}

}  // namespace
