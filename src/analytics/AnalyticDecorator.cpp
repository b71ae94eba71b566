#include "analytics/AnalyticDecorator.h"

#include <stdexcept>

void AnalyticDecorator::AddAnalytics(std::unique_ptr<IAnalytic> analytic) {
    if (!analytic) {
        throw std::invalid_argument("AnalyticDecorator::AddAnalytics: no back end");
    }
    _analyticsList.push_back(std::move(analytic));
}

template <class Operation>
void AnalyticDecorator::ForEach(Operation operation, int32_t level) {
    for (const auto& analytic : _analyticsList) {
        ((*analytic).*operation)(level);
    }
}

void AnalyticDecorator::LevelStarted(int32_t level) {
    ForEach(&IAnalytic::LevelStarted, level);
}
void AnalyticDecorator::LevelFinished(int32_t level) {
    ForEach(&IAnalytic::LevelFinished, level);
}
void AnalyticDecorator::LevelNStarted(int32_t level) {
    ForEach(&IAnalytic::LevelNStarted, level);
}
void AnalyticDecorator::LevelNFinished(int32_t level) {
    ForEach(&IAnalytic::LevelNFinished, level);
}
void AnalyticDecorator::LevelFail(int32_t level) {
    ForEach(&IAnalytic::LevelFail, level);
}
void AnalyticDecorator::LevelRestart(int32_t level) {
    ForEach(&IAnalytic::LevelRestart, level);
}
