#pragma once
// The default analytics sink: appends one JSON line per record to a file ("analytics.jsonl" in
// the data directory) and flushes it, so a killed run keeps every record it made.
// A file that cannot be opened or written is reported once as an error; records are then
// dropped, since analytics never stop the game.

#include <filesystem>
#include <fstream>

#include "platform/services/AnalyticsSink.h"

namespace Engine {

class JsonLinesAnalyticsSink final : public IAnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit JsonLinesAnalyticsSink(std::filesystem::path file);

    void Record(const AnalyticsRecord& record) override;

    const std::filesystem::path& File() const { return _file; }
    bool IsOpen() const { return _out.is_open() && !_failed; }

private:
    void Fail(const char* what);

    std::filesystem::path _file;
    std::ofstream _out;
    bool _failed = false;
};

}  // namespace Engine
