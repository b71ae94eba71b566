#pragma once
// Passes every report to each back end in the order they were added. Owns the back ends.
// A back end that throws stops the pass; the error reaches the caller.

#include <memory>
#include <vector>

#include "analytics/IAnalytic.h"

class AnalyticDecorator final : public IAnalytic {
public:
    void AddAnalytics(std::unique_ptr<IAnalytic> analytic);
    std::size_t Count() const { return _analyticsList.size(); }

    void LevelStarted(int32_t level) override;
    void LevelFinished(int32_t level) override;
    void LevelNStarted(int32_t level) override;
    void LevelNFinished(int32_t level) override;
    void LevelFail(int32_t level) override;
    void LevelRestart(int32_t level) override;

private:
    template <class Operation>
    void ForEach(Operation operation, int32_t level);

    std::vector<std::unique_ptr<IAnalytic>> _analyticsList;
};
