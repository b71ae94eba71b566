/*
 * Turns every service call that counts as an event or a setup step into one AnalyticsRecord,
 * handed to the sink before the call returns. The clients differ in service name and call shape;
 * their records all go through Send. Initialisation flags are only reported, so events sent before
 * Initialize or Init are recorded too.
 */
#include "platform/services/AnalyticsServices.h"

#include <stdexcept>

#include "platform/scene/World.h"

namespace Engine {

// Looks up the current world on every reading, so the clock may be made before a world exists and
// follows a change of world.
GameClock WorldGameClock() {
    return [] {
        const World* world = World::Current();
        return world ? world->time().time() : 0.0;
    };
}

AnalyticsServiceClient::AnalyticsServiceClient(std::string service, IAnalyticsSink& sink, GameClock clock)
    : _service(std::move(service)), _sink(sink), _clock(std::move(clock)) {}

// Copies the event name, so the view need only live for the call. An empty clock stamps 0 instead
// of throwing.
void AnalyticsServiceClient::Send(std::string_view event, AnalyticsParameters params) {
    AnalyticsRecord record;
    record.service = _service;
    record.event = std::string(event);
    record.params = std::move(params);
    record.time = _clock ? _clock() : 0.0;
    _sink.Record(record);
}

FirebaseAnalyticsClient::FirebaseAnalyticsClient(IAnalyticsSink& sink, GameClock clock, DependencyStatus dependencies)
    : AnalyticsServiceClient("Firebase Analytics", sink, std::move(clock)), _dependencies(dependencies) {}

void FirebaseAnalyticsClient::CheckAndFixDependenciesAsync(const std::function<void(DependencyStatus)>& completion) {
    // Recorded before the completion runs, so events logged from inside it come after the check.
    Send("CheckAndFixDependenciesAsync",
         {{"status", std::string(_dependencies == DependencyStatus::Available ? "Available" : "Unavailable")}});
    if (completion) {
        completion(_dependencies);
    }
}

void FirebaseAnalyticsClient::LogEvent(std::string_view name, AnalyticsParameters parameters) {
    Send(name, std::move(parameters));
}

GameAnalyticsClient::GameAnalyticsClient(IAnalyticsSink& sink, GameClock clock)
    : AnalyticsServiceClient("GameAnalytics", sink, std::move(clock)) {}

void GameAnalyticsClient::Initialize() {
    _initialized = true;
    Send("Initialize");
}

void GameAnalyticsClient::NewDesignEvent(std::string_view eventName, AnalyticsParameters customFields,
                                         bool mergeFields) {
    // Refused before Send, so a rejected call leaves no record.
    if (mergeFields) {
        throw std::invalid_argument("GameAnalytics: merging custom fields is not supported");
    }
    Send(eventName, std::move(customFields));
}

AppMetricaClient::AppMetricaClient(IAnalyticsSink& sink, GameClock clock)
    : AnalyticsServiceClient("AppMetrica", sink, std::move(clock)) {}

void AppMetricaClient::ReportEvent(std::string_view message, AnalyticsParameters parameters) {
    Send(message, std::move(parameters));
}

FacebookClient::FacebookClient(IAnalyticsSink& sink, GameClock clock)
    : AnalyticsServiceClient("Facebook", sink, std::move(clock)) {}

void FacebookClient::Init(InitComplete onInitComplete, GameShown onGameShown) {
    // The handler, flag and record are in place before onInitComplete runs, so it sees
    // IsInitialized() as true and its own events follow "Init". A second Init replaces the handler
    // and is recorded again.
    _onGameShown = std::move(onGameShown);
    _initialized = true;
    Send("Init");
    if (onInitComplete) {
        onInitComplete();
    }
}

void FacebookClient::ActivateApp() {
    Send("ActivateApp");
}

void FacebookClient::NotifyGameShown(bool isGameShown) {
    // Empty until Init supplies a handler; a notification before that is dropped, not kept for
    // later.
    if (_onGameShown) {
        _onGameShown(isGameShown);
    }
}

}  // namespace Engine
