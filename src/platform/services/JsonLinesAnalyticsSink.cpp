/*
 * Appends each record to a file as one line of JSON; a failed open or write is logged with the
 * path and the system's error text.
 */
#include "platform/services/JsonLinesAnalyticsSink.h"

#include <cerrno>
#include <cstring>

#include "platform/base/Log.h"

namespace Engine {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file) : _file(std::move(file)) {
    // Append mode keeps lines from earlier runs; binary keeps '\n' a single byte on Windows.
    _out.open(_file, std::ios::out | std::ios::app | std::ios::binary);
    if (!_out.is_open()) {
        Fail("cannot be opened");
    }
}

void JsonLinesAnalyticsSink::Record(const AnalyticsRecord& record) {
    if (!IsOpen()) {
        return;
    }
    _out << ToJsonLine(record) << '\n';
    // Flushed before the check, so a write error shows up at this record, not a later one.
    _out.flush();
    if (!_out) {
        Fail("cannot be written");
    }
}

void JsonLinesAnalyticsSink::Fail(const char* what) {
    _failed = true;
    Log::Error("analytics log {0} {1} ({2}); analytics records are dropped", _file.string(), what,
               std::strerror(errno));
}

}  // namespace Engine
