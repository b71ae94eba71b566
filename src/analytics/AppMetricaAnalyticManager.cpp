/*
 * Turns the level reports of the analytics interface into AppMetrica events; each one goes through
 * Report, which adds the level number as the single parameter.
 */
#include "analytics/AppMetricaAnalyticManager.h"

#include "analytics/AnalyticEvents.h"
#include "platform/base/Log.h"

using namespace Core::Analytics;

AppMetricaAnalyticManager::AppMetricaAnalyticManager(Engine::AppMetricaClient& appMetrica) : _appMetrica(appMetrica) {}

void AppMetricaAnalyticManager::Report(const std::string& event, int32_t level) {
    _appMetrica.Instance().ReportEvent(event, {{Level, level}});
}

void AppMetricaAnalyticManager::LevelStarted(int32_t level) {
    Report(LevelStartedString, level);
}
void AppMetricaAnalyticManager::LevelFinished(int32_t level) {
    Report(LevelFinishedString, level);
}

void AppMetricaAnalyticManager::LevelNStarted(int32_t level) {
    Engine::Log::Info("level started appmetrica");
    // The event name itself is made from the level here, while LevelStarted sends a fixed name for
    // all levels; the parameter carries the number in both cases.
    Report(LevelNStartedName(level), level);
}

void AppMetricaAnalyticManager::LevelNFinished(int32_t level) {
    Report(LevelNFinishedName(level), level);
}
void AppMetricaAnalyticManager::LevelFail(int32_t level) {
    Report(LevelFailString, level);
}
void AppMetricaAnalyticManager::LevelRestart(int32_t level) {
    Report(LevelRestartString, level);
}
