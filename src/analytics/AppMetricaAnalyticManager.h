#pragma once
// The AppMetrica back end: reports each event at once, "level" as a 32-bit value.
// Observes the service client, which must outlive it.

#include "analytics/IAnalytic.h"
#include "platform/services/AnalyticsServices.h"

class AppMetricaAnalyticManager final : public IAnalytic {
public:
    explicit AppMetricaAnalyticManager(Engine::AppMetricaClient& appMetrica);

    void LevelStarted(int32_t level) override;
    void LevelFinished(int32_t level) override;
    void LevelNStarted(int32_t level) override;
    void LevelNFinished(int32_t level) override;
    void LevelFail(int32_t level) override;
    void LevelRestart(int32_t level) override;

private:
    void Report(const std::string& event, int32_t level);

    Engine::AppMetricaClient& _appMetrica;
};
