#pragma once
// Stand-ins for the four analytics services' libraries, with the calls the game makes. Each call
// becomes one record in the analytics sink, stamped with the game time; the service names are
// "Firebase Analytics", "GameAnalytics", "AppMetrica" and "Facebook". Calls that are not events
// (initialisation, app activation) are recorded under the call's own name ("Initialize", ...).
// Does not talk to any network, batch, retry or keep configuration of the real services.

#include <functional>
#include <string>
#include <string_view>

#include "platform/services/AnalyticsSink.h"

namespace Engine {

// What the clients share: the sink they write to and the clock that stamps the records.
// Both are observed, not owned, and must outlive the client.
class AnalyticsServiceClient {
public:
    AnalyticsServiceClient(std::string service, IAnalyticsSink& sink, GameClock clock);
    const std::string& Service() const { return _service; }

protected:
    void Send(std::string_view event, AnalyticsParameters params = {});

private:
    std::string _service;
    IAnalyticsSink& _sink;
    GameClock _clock;
};

class FirebaseAnalyticsClient final : public AnalyticsServiceClient {
public:
    enum class DependencyStatus { Available, Unavailable };

    struct App {
        std::string name = "[DEFAULT]";
    };

    // `dependencies` is what every check answers; tests set Unavailable to see the other path.
    FirebaseAnalyticsClient(IAnalyticsSink& sink, GameClock clock,
                            DependencyStatus dependencies = DependencyStatus::Available);

    // The real library completes on a worker thread; this one completes at once, on the caller's.
    void CheckAndFixDependenciesAsync(const std::function<void(DependencyStatus)>& completion);
    App* DefaultInstance() { return &_app; }
    void LogEvent(std::string_view name, AnalyticsParameters parameters);

private:
    DependencyStatus _dependencies;
    App _app;
};

class GameAnalyticsClient final : public AnalyticsServiceClient {
public:
    GameAnalyticsClient(IAnalyticsSink& sink, GameClock clock);

    void Initialize();
    bool IsInitialized() const { return _initialized; }
    // A design event (the service's custom event); field merging is not supported and must be off.
    void NewDesignEvent(std::string_view eventName, AnalyticsParameters customFields, bool mergeFields = false);

private:
    bool _initialized = false;
};

class AppMetricaClient final : public AnalyticsServiceClient {
public:
    AppMetricaClient(IAnalyticsSink& sink, GameClock clock);

    // The reporter instance that receives the events.
    AppMetricaClient& Instance() { return *this; }
    void ReportEvent(std::string_view message, AnalyticsParameters parameters);
};

class FacebookClient final : public AnalyticsServiceClient {
public:
    using InitComplete = std::function<void()>;
    using GameShown = std::function<void(bool isGameShown)>;

    FacebookClient(IAnalyticsSink& sink, GameClock clock);

    bool IsInitialized() const { return _initialized; }
    // Completes at once: marks the library initialised, then calls onInitComplete.
    void Init(InitComplete onInitComplete, GameShown onGameShown);
    void ActivateApp();
    // The shell tells the library that the game was shown or hidden; the library passes it on.
    void NotifyGameShown(bool isGameShown);

private:
    bool _initialized = false;
    GameShown _onGameShown;
};

// The scaled game time of the current world (0 when none runs), for stamping records.
GameClock WorldGameClock();

// The four clients over one sink and one clock, as the app creates them once.
struct AnalyticsServices {
    AnalyticsServices(IAnalyticsSink& sink, const GameClock& clock)
        : firebase(sink, clock), gameAnalytics(sink, clock), appMetrica(sink, clock), facebook(sink, clock) {}

    FirebaseAnalyticsClient firebase;
    GameAnalyticsClient gameAnalytics;
    AppMetricaClient appMetrica;
    FacebookClient facebook;
};

}  // namespace Engine
