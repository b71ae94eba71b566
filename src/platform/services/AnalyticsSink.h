#pragma once
// Where the analytics service clients hand their calls: one record per call, with the service,
// the event name, the typed parameters and the game time. No network is used; the services'
// real libraries are outside the game.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// The parameter kinds the services declare; the record keeps which one was used.
using AnalyticsValue = std::variant<int32_t, int64_t, double, std::string>;
// "int32", "int64", "double" or "string".
std::string_view AnalyticsTypeName(const AnalyticsValue& value);

// Named parameters in the order they were given.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsRecord {
    std::string service;
    std::string event;
    AnalyticsParameters params;
    double time = 0.0;  // game time, seconds
};

// One compact JSON object: {"service","event","params","types","time"}.
std::string ToJsonLine(const AnalyticsRecord& record);

// Reads the current game time in seconds; the clients stamp each record with it.
using GameClock = std::function<double()>;

class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    virtual void Record(const AnalyticsRecord& record) = 0;
};

// Keeps every record, for tests.
class MemoryAnalyticsSink final : public IAnalyticsSink {
public:
    void Record(const AnalyticsRecord& record) override { _records.push_back(record); }
    const std::vector<AnalyticsRecord>& Records() const { return _records; }
    void Clear() { _records.clear(); }

private:
    std::vector<AnalyticsRecord> _records;
};

}  // namespace Engine
