#pragma once
// Runs a scenario script against a world on fixed 1/60 s frames: the headless shell's way of
// playing the game for tests and for programs that drive it. One command a line, `#` starts a
// comment; positions are fractions of the screen from the bottom-left. The commands are one
// table in ScenarioRunner.cpp (name, arguments, usage, handler); UsageText() lists them.
//
// KEY is a dotted path into the dump ("cells.0.grade", "labels.lobby.level": a key may itself
// contain dots). VALUE is JSON when it reads as JSON (5, true, "text"), else the rest of the line
// as text; against a text in the dump a number or boolean compares as its text. In `await` a last
// word that is a number is the timeout when a value precedes it, so a text value that ends in a
// number needs its timeout written out (`await labels.lobby.level 关卡 2 120`). The first failing
// command stops the run with a message naming its line.
// What the game exposes (the dump, where a UI element or a named point is on screen) comes through
// IScenarioHost; the runner knows nothing of the game.

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace Engine {

class World;

class IScenarioHost {
public:
    virtual ~IScenarioHost() = default;
    // The observable state, read from the live objects.
    virtual nlohmann::ordered_json Dump() = 0;
    // One top-level member of the dump, read alone (a script waiting on one key asks every
    // frame); none when the dump has no such member. By default, taken from the whole dump.
    virtual std::optional<nlohmann::ordered_json> DumpMember(const std::string& name);
    // Screen pixels (bottom-left origin) of the centre of a shown UI element; none when the
    // element does not exist or is not shown.
    virtual std::optional<glm::vec2> ElementCenter(const std::string& name) = 0;
    // Screen pixels of a point of the scene the game names; none when it knows no such point.
    // The runner asks for "cell.I", player cell I (`drag-cell`).
    virtual std::optional<glm::vec2> NamedPoint(const std::string& name) = 0;
    // Turns the host's autopilot on or off: a player of its own that acts before every frame
    // the runner steps (BeforeFrame, given the seconds that frame will advance). False when the
    // host has none.
    virtual bool SetAutopilot(bool) { return false; }
    virtual void BeforeFrame(double /*seconds*/) {}
};

struct ScenarioResult {
    bool ok = true;
    bool quit = false;  // the script ended the application with `quit`
    std::string error;  // "line N: ..." when not ok
};

class ScenarioRunner {
public:
    // The most frames one command may ask for: a day of game time at 60 frames a second, as
    // long as the longest wait (beyond, a run would only spin for ever).
    static constexpr int64_t LongestFrames = 86400 * 60;

    ScenarioRunner(World& world, IScenarioHost& host, std::ostream& out);

    // Reads and runs commands as they arrive; stops at the end of the input, at `quit`, at the
    // first failure, or when the world asks to quit (at once, even in the middle of a wait).
    // Dump lines are flushed at once.
    ScenarioResult Run(std::istream& script);
    // One command; `lineNumber` only names the line in errors.
    ScenarioResult RunLine(const std::string& line, int lineNumber);

    // One line per command: its usage and what it does.
    static std::string UsageText();

    // Seconds a drag between cells takes.
    static constexpr double kCellDragSeconds = 0.25;
    static constexpr double kDefaultTimeoutSeconds = 120.0;

private:
    // A command's words (the name first) and its line with the comment cut off.
    struct CommandLine {
        const std::vector<std::string>& words;
        const std::string& text;
    };
    struct Command {
        const char* name;
        std::size_t leastArguments;
        std::size_t mostArguments;  // kAnyCount: the rest of the line is a value
        const char* usage;
        const char* summary;
        void (*run)(ScenarioRunner& runner, const CommandLine& line, ScenarioResult& result);
    };
    static constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);
    static const std::vector<Command>& Commands();

    // The value at a dotted path of the dump, reading only the member the path starts in.
    std::optional<nlohmann::ordered_json> Lookup(const std::string& path);
    // Every frame the runner steps goes through here, so the host's autopilot sees each one.
    void Step(int64_t frames);
    void StepSeconds(double seconds);
    void StepWhile(double seconds, const std::function<bool()>& keepGoing);
    glm::vec2 ToPixels(double x, double y) const;
    // Screen pixels of a point written as two fractions; the names go into errors.
    glm::vec2 PointAt(const std::string& x, const std::string& y, const char* xName = "x",
                      const char* yName = "y") const;
    void Pointer(bool pressed, glm::vec2 pixels);
    void Tap(glm::vec2 pixels);
    void Drag(glm::vec2 from, glm::vec2 to, double seconds);

    World& _world;
    IScenarioHost& _host;
    std::ostream& _out;
    bool _pressed = false;
};

// The value at a dotted path of a dump, or none. A key containing dots is matched whole.
const nlohmann::ordered_json* FindDumpValue(const nlohmann::ordered_json& dump, const std::string& path);

}  // namespace Engine
