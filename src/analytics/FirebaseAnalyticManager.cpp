/*
 * Sends the level reports to Firebase Analytics. Each override writes a log line with the level,
 * picks the event name and hands both to Log, which makes the one call to the client.
 */
#include "analytics/FirebaseAnalyticManager.h"

#include "analytics/AnalyticEvents.h"
#include "platform/base/Log.h"

using namespace Core::Analytics;

FirebaseAnalyticManager::FirebaseAnalyticManager(Engine::FirebaseAnalyticsClient& firebase) : _firebase(firebase) {}

void FirebaseAnalyticManager::Log(const std::string& event, int32_t level) {
    // The braces widen the 32-bit level to 64 bits and would refuse a narrowing conversion at
    // compile time.
    _firebase.LogEvent(event, {{Level, int64_t{level}}});
}

void FirebaseAnalyticManager::LevelStarted(int32_t level) {
    Engine::Log::Info("[LevelStarted]  == {0}", level);
    Log(LevelStartedString, level);
}

void FirebaseAnalyticManager::LevelFinished(int32_t level) {
    Engine::Log::Info("[LevelFinished]  == {0}", level);
    Log(LevelFinishedString, level);
}

void FirebaseAnalyticManager::LevelNStarted(int32_t level) {
    Engine::Log::Info("В аналитику попали");
    Engine::Log::Info("[LevelNStarted]  == {0}", level);
    // The level shapes the event name here as well as the parameter.
    Log(LevelNStartedName(level), level);
}

void FirebaseAnalyticManager::LevelNFinished(int32_t level) {
    Engine::Log::Info("[LevelNFinished]  == {0}", level);
    Log(LevelNFinishedName(level), level);
}

void FirebaseAnalyticManager::LevelFail(int32_t level) {
    Engine::Log::Info("[LevelFail]  == {0}", level);
    Log(LevelFailString, level);
}

void FirebaseAnalyticManager::LevelRestart(int32_t level) {
    Engine::Log::Info("[LevelRestart] == {0}", level);
    Log(LevelRestartString, level);
}
