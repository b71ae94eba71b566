/*
 * Turns a record into its JSON text, writing each parameter twice: its value under "params" and
 * its kind under "types".
 */
#include "platform/services/AnalyticsSink.h"

#include "platform/base/Json.h"

namespace Engine {

std::string_view AnalyticsTypeName(const AnalyticsValue& value) {
    // Indexed by the variant's alternative, so the order must match AnalyticsValue: an int64_t has
    // index 1 and gives "int64".
    static constexpr std::string_view names[] = {"int32", "int64", "double", "string"};
    return names[value.index()];
}

std::string ToJsonLine(const AnalyticsRecord& record) {
    Json::Value params = Json::Value::object();
    Json::Value types = Json::Value::object();
    for (const auto& param : record.params) {
        const std::string& name = param.first;
        std::visit([&params, &name](const auto& v) { params[name] = v; }, param.second);
        // An int32 5 and an int64 5 look alike as JSON numbers; this entry tells them apart.
        types[name] = AnalyticsTypeName(param.second);
    }
    Json::Value line = Json::Value::object();
    line["service"] = record.service;
    line["event"] = record.event;
    line["params"] = std::move(params);
    line["types"] = std::move(types);
    line["time"] = record.time;
    return Json::ToText(line);
}

}  // namespace Engine
