#pragma once
// The analytics front, a scene component. The gameplay states find it through the service
// locator and report level starts, wins and losses; it passes them to the enabled back ends.
// Start reports go out once per level number in a row: the last level reported is kept in the
// key-value store ("_eventNStart", "_eventStart"), written when the application pauses or
// quits. Owns its back ends; observes the service clients and the store, which outlive it.
//
// Lifecycle: Awake adds the back ends and registers in the locator; Start loads the counters;
// pause (true) and quit store them; OnDestroy unregisters.

#include <cstdint>

#include "analytics/AnalyticDecorator.h"
#include "platform/AnalyticsServices.h"
#include "platform/Component.h"
#include "platform/IKeyValueStore.h"

class AnalyticManager final : public Engine::Component {
public:
    static constexpr const char* EventNStartKey = "_eventNStart";
    static constexpr const char* EventStartKey = "_eventStart";

    // The authored switches of the three back ends.
    struct Options {
        bool firebase = true;
        bool gameAnalytics = true;
        bool appmetrica = true;
    };

    AnalyticManager(Engine::AnalyticsServices& services, Engine::IKeyValueStore& store, Options options);
    AnalyticManager(Engine::AnalyticsServices& services, Engine::IKeyValueStore& store)
        : AnalyticManager(services, store, Options{}) {}

    // Sends the start reports at the end of this frame, those the level has not had yet.
    void StartLevel(int32_t gameLevel);
    void FinishLevel(int32_t gamelevel);
    void FailLevel(int32_t gameLevel);
    void RestartLevel(int32_t gameLevel);
    void SaveLevelStatus();

    int32_t EventNStart() const { return _eventNStart; }
    int32_t EventStart() const { return _eventStart; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    Engine::Routine StartReport(int32_t gamelevel);

    Engine::AnalyticsServices& _services;
    Engine::IKeyValueStore& _store;
    bool _firebase;
    bool _gameAnalytics;
    bool _appmetrica;
    AnalyticDecorator _analyticDecorator;
    int32_t _eventNStart = -1;
    int32_t _eventStart = -1;
};
