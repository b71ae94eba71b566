#pragma once
// The platform log: info, warning and error lines with a level filter. A line below the filter
// is dropped before its arguments are formatted, so per-frame diagnostics cost almost nothing.
// Lines go to standard error unless a sink is installed (tests capture them that way).
// Does not write files or rotate anything.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Format.h"

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

std::string_view EnumName(LogLevel level);
// Accepts "info", "warning", "error", "none" in any letter case.
std::optional<LogLevel> ParseLogLevel(std::string_view text);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool Enabled(LogLevel level) { return level >= _level; }

    // Replaces the output; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);

    template <class... Args>
    static void Info(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Info, pattern, args...);
    }
    template <class... Args>
    static void Warning(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Warning, pattern, args...);
    }
    template <class... Args>
    static void Error(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Error, pattern, args...);
    }

    template <class... Args>
    static void Write(LogLevel level, std::string_view pattern, const Args&... args) {
        if (!Enabled(level)) {
            return;
        }
        if constexpr (sizeof...(Args) == 0) {
            Emit(level, pattern);
        } else {
            Emit(level, Format(pattern, args...));
        }
    }

private:
    static void Emit(LogLevel level, std::string_view line);

    static inline LogLevel _level = LogLevel::Info;
};

// Captures log lines for the life of the object and restores the previous sink afterwards.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
    LogLevel _previousLevel;
};

}  // namespace Engine
