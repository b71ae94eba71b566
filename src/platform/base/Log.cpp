/*
 * Holds the process-wide output that log lines passing the level filter go to: the installed sink,
 * or standard error when there is none. LogCapture borrows that one slot for its lifetime, so
 * nested captures must end in reverse order to restore the right sink.
 */
#include "platform/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace Engine {

namespace {
Log::Sink& CurrentSink() {
    // Built on first use, so logging from another file's static initialiser finds a constructed
    // sink.
    static Log::Sink sink;
    return sink;
}
}  // namespace

std::string_view EnumName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::None:
            return "None";
    }
    return "Unknown";
}

std::optional<LogLevel> ParseLogLevel(std::string_view text) {
    std::string lower(text);
    // Goes through unsigned char because tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "info")
        return LogLevel::Info;
    if (lower == "warning")
        return LogLevel::Warning;
    if (lower == "error")
        return LogLevel::Error;
    if (lower == "none")
        return LogLevel::None;
    return std::nullopt;
}

void Log::SetLevel(LogLevel level) {
    _level = level;
}
LogLevel Log::Level() {
    return _level;
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::Emit(LogLevel level, std::string_view line) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    // Indexed by the level's numeric value, so the order must match LogLevel.
    static constexpr const char* prefixes[] = {"[info] ", "[warning] ", "[error] "};
    // The precision bounds the print, since a string_view need not end in a NUL.
    std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

// The sink keeps `this`, so the object must stay where it is. The level is saved but not changed:
// lines below the filter are not captured.
LogCapture::LogCapture() : _previousLevel(Log::Level()) {
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
    Log::SetLevel(_previousLevel);
}

// Matches the whole line, not a part of it.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const Line& l) { return l.level == level && l.text == text; });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace Engine
