#include "analytics/AnalyticManager.h"

#include <optional>

#include "analytics/AppMetricaAnalyticManager.h"
#include "analytics/FirebaseAnalyticManager.h"
#include "analytics/GameAnalyticsManager.h"
#include "core/DISimple/ServiceLocator.h"
#include "platform/Log.h"

using Core::DISimple::ServiceLocator;

AnalyticManager::AnalyticManager(Engine::AnalyticsServices& services, Engine::IKeyValueStore& store,
                                 Options options)
    : _services(services),
      _store(store),
      _firebase(options.firebase),
      _gameAnalytics(options.gameAnalytics),
      _appmetrica(options.appmetrica) {}

void AnalyticManager::Awake() {
    if (_firebase) {
        _analyticDecorator.AddAnalytics(std::make_unique<FirebaseAnalyticManager>(_services.firebase));
    }
    if (_gameAnalytics) {
        _analyticDecorator.AddAnalytics(
            std::make_unique<Core::Analytics::GameAnalyticsManager>(_services.gameAnalytics));
    }
    if (_appmetrica) {
        _analyticDecorator.AddAnalytics(std::make_unique<AppMetricaAnalyticManager>(_services.appMetrica));
    }
    ServiceLocator::Register<AnalyticManager>(this);
}

void AnalyticManager::Start() {
    if (_store.HasKey(EventNStartKey)) {
        _eventNStart = _store.GetInt(EventNStartKey, -1);
        Engine::Log::Info("Start {0}", _eventNStart);
    } else {
        _eventNStart = -1;
    }
    _eventStart = _store.GetInt(EventStartKey, -1);
}

void AnalyticManager::StartLevel(int32_t gameLevel) {
    StartCoroutine(StartReport(gameLevel));
}

Engine::Routine AnalyticManager::StartReport(int32_t gamelevel) {
    co_await Engine::EndOfFrame{};
    Engine::Log::Info("Startlevel {0} {1} {2}", gamelevel, _eventNStart, _eventStart);
    if (_eventNStart != gamelevel) {
        _analyticDecorator.LevelNStarted(gamelevel);
        _eventNStart = gamelevel;
    }
    if (_eventStart != gamelevel) {
        _analyticDecorator.LevelStarted(gamelevel);
        _eventStart = gamelevel;
    }
}

void AnalyticManager::FinishLevel(int32_t gamelevel) {
    _analyticDecorator.LevelFinished(gamelevel);
    _analyticDecorator.LevelNFinished(gamelevel);
}

void AnalyticManager::FailLevel(int32_t gameLevel) {
    _analyticDecorator.LevelFail(gameLevel);
}

void AnalyticManager::RestartLevel(int32_t gameLevel) {
    _analyticDecorator.LevelRestart(gameLevel);
}

void AnalyticManager::SaveLevelStatus() {
    Engine::Log::Info("SaveLevelStatus");
    std::optional<Engine::Transaction> transaction;
    if (!_store.InTransaction()) {
        transaction.emplace(_store);
    }
    _store.SetInt(EventNStartKey, _eventNStart);
    _store.SetInt(EventStartKey, _eventStart);
    if (transaction) {
        transaction->Commit();
    }
}

void AnalyticManager::OnApplicationPause(bool paused) {
    if (paused) {
        SaveLevelStatus();
    }
}

void AnalyticManager::OnApplicationQuit() {
    SaveLevelStatus();
}

void AnalyticManager::OnDestroy() {
    if (ServiceLocator::IsServiceExist<AnalyticManager>() &&
        ServiceLocator::Resolve<AnalyticManager>() == this) {
        ServiceLocator::Unregister<AnalyticManager>();
    }
}
