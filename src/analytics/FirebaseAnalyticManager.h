#pragma once
// The Firebase Analytics back end: logs each report at once, "level" as a 64-bit parameter.
// Observes the service client, which must outlive it.

#include "analytics/IAnalytic.h"
#include "platform/services/AnalyticsServices.h"

class FirebaseAnalyticManager final : public IAnalytic {
public:
    explicit FirebaseAnalyticManager(Engine::FirebaseAnalyticsClient& firebase);

    void LevelStarted(int32_t level) override;
    void LevelFinished(int32_t level) override;
    void LevelNStarted(int32_t level) override;
    void LevelNFinished(int32_t level) override;
    void LevelFail(int32_t level) override;
    void LevelRestart(int32_t level) override;

private:
    void Log(const std::string& event, int32_t level);

    Engine::FirebaseAnalyticsClient& _firebase;
};
