#include "platform/shell/ScenarioRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/scene/InputState.h"
#include "platform/scene/World.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/shell/QuitSignals.h"

namespace Engine {

namespace {

using JsonValue = Engine::Json::Value;

// A failed command; the runner adds the line number.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

double Number(const std::string& word, const char* what) {
    const std::optional<double> value = ParseFloat(word);
    if (!value || !std::isfinite(*value)) {
        throw ScriptError(std::string("bad number '") + word + "' for " + what);
    }
    return *value;
}

// The longest wait, timeout or drag a script may ask for: a day of game time. Frame counts are
// worked out from seconds, so an unbounded number would overflow them.
constexpr double kLongestSeconds = 86400.0;
static_assert(ScenarioRunner::LongestFrames == static_cast<int64_t>(kLongestSeconds) * 60);

double Seconds(const std::string& word, const char* what) {
    const double value = Number(word, what);
    if (value < 0.0 || value > kLongestSeconds) {
        throw ScriptError(std::string("'") + word + "' seconds for " + what + " is out of range [0, " +
                          FormatFloat(kLongestSeconds) + "]");
    }
    return value;
}

int64_t WholeNumber(const std::string& word, const char* what) {
    int64_t value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc{} || ptr != end) {
        throw ScriptError(std::string("bad whole number '") + word + "' for " + what);
    }
    return value;
}

// The text after the first `skip` words of a line, trimmed.
std::string RestOfLine(const std::string& line, std::size_t skip) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) {
            return {};
        }
    }
    const std::size_t begin = line.find_first_not_of(" \t", pos);
    if (begin == std::string::npos) {
        return {};
    }
    const std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(begin, end - begin + 1);
}

// Deeper than any dump; a deeper value could match nothing, and parsing it could overflow the stack.
constexpr std::size_t kDeepestValue = 32;

JsonValue ParseExpected(const std::string& text) {
    if (const auto fault = Engine::Json::FindTextFault(text, kDeepestValue);
        fault && fault->reason.starts_with("nested")) {
        throw ScriptError("the value is " + fault->reason);
    }
    JsonValue value = JsonValue::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return JsonValue(text);
    }
    return value;
}

bool Matches(const JsonValue& actual, const JsonValue& expected) {
    if (actual == expected) {
        return true;
    }
    // Label texts are strings: `expect labels.lobby.coins 100` means the text "100".
    if (actual.is_string() && !expected.is_string()) {
        return actual.get<std::string>() == expected.dump();
    }
    // Numbers compare by value whatever their JSON kind (1 and 1.0).
    return actual.is_number() && expected.is_number() && actual.get<double>() == expected.get<double>();
}

std::string CellPointName(int64_t index) {
    return "cell." + std::to_string(index);
}

std::string Show(const JsonValue* value) {
    return value ? value->dump() : std::string("(missing)");
}

}  // namespace

const JsonValue* FindDumpValue(const JsonValue& dump, const std::string& path) {
    if (path.empty()) {
        return &dump;
    }
    if (dump.is_object()) {
        // Longest key first, so "labels.lobby.level" finds the key "lobby.level" in labels.
        std::size_t end = path.size();
        while (true) {
            if (auto it = dump.find(path.substr(0, end)); it != dump.end()) {
                const std::string rest = end < path.size() ? path.substr(end + 1) : std::string();
                if (const JsonValue* found = FindDumpValue(*it, rest)) {
                    return found;
                }
            }
            const std::size_t dot = end == 0 ? std::string::npos : path.rfind('.', end - 1);
            if (dot == std::string::npos) {
                return nullptr;
            }
            end = dot;
        }
    }
    if (dump.is_array()) {
        const std::size_t dot = path.find('.');
        const std::string head = path.substr(0, dot);
        std::size_t index = 0;
        auto [ptr, ec] = std::from_chars(head.data(), head.data() + head.size(), index);
        if (ec != std::errc{} || ptr != head.data() + head.size() || index >= dump.size()) {
            return nullptr;
        }
        return FindDumpValue(dump[index], dot == std::string::npos ? std::string() : path.substr(dot + 1));
    }
    return nullptr;
}

std::optional<JsonValue> IScenarioHost::DumpMember(const std::string& name) {
    JsonValue dump = Dump();
    if (auto it = dump.find(name); it != dump.end()) {
        return std::move(*it);
    }
    return std::nullopt;
}

ScenarioRunner::ScenarioRunner(World& world, IScenarioHost& host, std::ostream& out)
    : _world(world), _host(host), _out(out) {}

std::optional<JsonValue> ScenarioRunner::Lookup(const std::string& path) {
    const std::string head = path.substr(0, path.find('.'));
    if (std::optional<JsonValue> member = _host.DumpMember(head)) {
        JsonValue one;
        one[head] = std::move(*member);
        const JsonValue* found = FindDumpValue(one, path);
        return found ? std::optional<JsonValue>(*found) : std::nullopt;
    }
    const JsonValue dump = _host.Dump();  // a top-level key with dots in it is found in the whole dump
    const JsonValue* found = FindDumpValue(dump, path);
    return found ? std::optional<JsonValue>(*found) : std::nullopt;
}

// Every way of advancing stops once the world asks to quit: the game has ended, and the rest of
// a long wait would only spin.
void ScenarioRunner::Step(int64_t frames) {
    for (int64_t i = 0; i < frames && !_world.quitRequested(); ++i) {
        _host.BeforeFrame(HeadlessShell::kFrameSeconds);
        HeadlessShell::StepFrame(_world);
    }
}

void ScenarioRunner::StepSeconds(double seconds) {
    const double end = _world.time().time() + seconds;
    // The same tolerance as timed waits, and a frame cap so a time scale of 0 cannot hang the run.
    const int64_t maxFrames = static_cast<int64_t>(std::ceil(seconds * 60.0)) * 4 + 1;
    for (int64_t i = 0; i < maxFrames && _world.time().time() + 1e-6 < end && !_world.quitRequested(); ++i) {
        Step(1);
    }
}

void ScenarioRunner::StepWhile(double seconds, const std::function<bool()>& keepGoing) {
    const double end = _world.time().time() + seconds;
    // A frame cap as well as the clock, so a time scale of 0 cannot hang the run.
    const int64_t maxFrames = static_cast<int64_t>(std::ceil(seconds * 60.0)) + 1;
    for (int64_t i = 0; !_world.quitRequested() && keepGoing(); ++i) {
        if (_world.time().time() + 1e-6 >= end || i >= maxFrames * 4) {
            throw ScriptError("timed out after " + FormatFloat(seconds) + " s");
        }
        Step(1);
    }
}

glm::vec2 ScenarioRunner::ToPixels(double x, double y) const {
    const InputState* input = _world.System<InputState>();
    if (input == nullptr) {
        throw ScriptError("the world has no pointer input");
    }
    return {static_cast<float>(x * input->screenWidth()), static_cast<float>(y * input->screenHeight())};
}

glm::vec2 ScenarioRunner::PointAt(const std::string& x, const std::string& y, const char* xName,
                                  const char* yName) const {
    return ToPixels(Number(x, xName), Number(y, yName));
}

void ScenarioRunner::Tap(glm::vec2 pixels) {
    Pointer(true, pixels);
    Step(1);
    Pointer(false, pixels);
    Step(1);
}

void ScenarioRunner::Pointer(bool pressed, glm::vec2 pixels) {
    InputState* input = _world.System<InputState>();
    if (input == nullptr) {
        throw ScriptError("the world has no pointer input");
    }
    input->SetPointer(pressed, pixels.x, pixels.y);
    _pressed = pressed;
}

void ScenarioRunner::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    Pointer(true, from);
    Step(1);
    const int64_t frames = std::max<int64_t>(1, static_cast<int64_t>(std::llround(seconds * 60.0)));
    for (int64_t i = 1; i <= frames && !_world.quitRequested(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Pointer(true, from + (to - from) * t);
        Step(1);
    }
    Pointer(false, to);
    Step(1);
}

const std::vector<ScenarioRunner::Command>& ScenarioRunner::Commands() {
    using Line = const CommandLine&;
    using Result = ScenarioResult&;
    static const std::vector<Command> commands = {
        {"frames", 1, 1, "frames N", "advance N frames",
         [](ScenarioRunner& r, Line line, Result) {
             const int64_t frames = WholeNumber(line.words[1], "frames");
             if (frames < 0 || frames > ScenarioRunner::LongestFrames) {
                 throw ScriptError("'" + line.words[1] + "' frames is out of range [0, " +
                                   std::to_string(ScenarioRunner::LongestFrames) + "]");
             }
             r.Step(frames);
         }},
        {"wait", 1, 1, "wait SECONDS", "advance until SECONDS of game time have passed",
         [](ScenarioRunner& r, Line line, Result) {
             const double seconds = Seconds(line.words[1], "wait");
             r.StepSeconds(seconds);
         }},
        {"until", 1, 2, "until STATE [SECONDS]", "advance until the gameplay state is STATE (default 120 s)",
         [](ScenarioRunner& r, Line line, Result) {
             const double seconds = line.words.size() > 2 ? Seconds(line.words[2], "until") : kDefaultTimeoutSeconds;
             const JsonValue expected(line.words[1]);
             r.StepWhile(seconds, [&] {
                 const std::optional<JsonValue> state = r.Lookup("state");
                 return !(state && *state == expected);
             });
         }},
        {"await", 2, kAnyCount, "await KEY VALUE [SECONDS]",
         "advance until the dump's KEY equals VALUE (default 120 s)",
         [](ScenarioRunner& r, Line line, Result) {
             // A trailing number is the timeout only when something is left for the value.
             double seconds = kDefaultTimeoutSeconds;
             std::string valueText = RestOfLine(line.text, 2);
             if (line.words.size() > 3) {
                 const std::string& last = line.words.back();
                 if (ParseFloat(last)) {
                     seconds = Seconds(last, "await");
                     valueText = valueText.substr(0, valueText.size() - last.size());
                     valueText.erase(valueText.find_last_not_of(" \t") + 1);
                 }
             }
             const JsonValue expected = ParseExpected(valueText);
             r.StepWhile(seconds, [&] {
                 const std::optional<JsonValue> actual = r.Lookup(line.words[1]);
                 return !(actual && Matches(*actual, expected));
             });
         }},
        {"press", 2, 2, "press X Y", "press the primary pointer",
         [](ScenarioRunner& r, Line line, Result) { r.Pointer(true, r.PointAt(line.words[1], line.words[2])); }},
        {"move", 2, 2, "move X Y", "move the primary pointer, held or not",
         [](ScenarioRunner& r, Line line, Result) { r.Pointer(r._pressed, r.PointAt(line.words[1], line.words[2])); }},
        {"release", 2, 2, "release X Y", "release the primary pointer",
         [](ScenarioRunner& r, Line line, Result) { r.Pointer(false, r.PointAt(line.words[1], line.words[2])); }},
        {"tap", 2, 2, "tap X Y", "press, one frame, release",
         [](ScenarioRunner& r, Line line, Result) { r.Tap(r.PointAt(line.words[1], line.words[2])); }},
        {"drag", 5, 5, "drag X0 Y0 X1 Y1 SECONDS", "a held drag, moving every frame",
         [](ScenarioRunner& r, Line line, Result) {
             const glm::vec2 from = r.PointAt(line.words[1], line.words[2]);
             const glm::vec2 to = r.PointAt(line.words[3], line.words[4], "x1", "y1");
             r.Drag(from, to, Seconds(line.words[5], "drag"));
         }},
        {"click", 1, 1, "click NAME", "tap the centre of the shown UI element NAME",
         [](ScenarioRunner& r, Line line, Result) {
             const auto centre = r._host.ElementCenter(line.words[1]);
             if (!centre) {
                 throw ScriptError("'" + line.words[1] + "' is not shown");
             }
             r.Tap(*centre);
         }},
        {"drag-cell", 2, 2, "drag-cell I J", "drag from player cell I to player cell J",
         [](ScenarioRunner& r, Line line, Result) {
             const int64_t from = WholeNumber(line.words[1], "cell I");
             const int64_t to = WholeNumber(line.words[2], "cell J");
             const auto a = r._host.NamedPoint(CellPointName(from));
             const auto b = r._host.NamedPoint(CellPointName(to));
             if (!a || !b) {
                 throw ScriptError("no player cell " + std::to_string(!a ? from : to));
             }
             r.Drag(*a, *b, kCellDragSeconds);
         }},
        {"autopilot", 1, 1, "autopilot on|off", "let the game's own player steer for the script, or stop it",
         [](ScenarioRunner& r, Line line, Result) {
             const std::string& mode = line.words[1];
             if (mode != "on" && mode != "off") {
                 throw ScriptError("autopilot needs on or off");
             }
             if (!r._host.SetAutopilot(mode == "on")) {
                 throw ScriptError("this game has no autopilot");
             }
         }},
        {"pause", 0, 0, "pause", "the application pause callback",
         [](ScenarioRunner& r, Line, Result) { r._world.SendApplicationPause(true); }},
        {"resume", 0, 0, "resume", "the application resume callback",
         [](ScenarioRunner& r, Line, Result) { r._world.SendApplicationPause(false); }},
        {"quit", 0, 0, "quit", "the application quit callback; ends the run",
         [](ScenarioRunner& r, Line, Result result) {
             r._world.SendApplicationQuit();
             result.quit = true;
         }},
        {"dump", 0, 0, "dump", "print one line of JSON with the observable state",
         [](ScenarioRunner& r, Line, Result) { r._out << r._host.Dump().dump() << std::endl; }},
        {"expect", 2, kAnyCount, "expect KEY VALUE", "fail unless the dump's KEY equals VALUE",
         [](ScenarioRunner& r, Line line, Result) {
             const JsonValue expected = ParseExpected(RestOfLine(line.text, 2));
             const std::optional<JsonValue> actual = r.Lookup(line.words[1]);
             if (!actual || !Matches(*actual, expected)) {
                 throw ScriptError("expected " + line.words[1] + " to be " + expected.dump() + ", got " +
                                   Show(actual ? &*actual : nullptr));
             }
         }},
    };
    return commands;
}

std::string ScenarioRunner::UsageText() {
    std::size_t width = 0;
    for (const Command& command : Commands()) {
        width = std::max(width, std::string_view(command.usage).size());
    }
    std::string text;
    for (const Command& command : Commands()) {
        const std::string usage = command.usage;
        text += "  " + usage + std::string(width - usage.size() + 2, ' ') + command.summary + "\n";
    }
    return text;
}

ScenarioResult ScenarioRunner::RunLine(const std::string& rawLine, int lineNumber) {
    ScenarioResult result;
    const std::string text = rawLine.substr(0, rawLine.find('#'));
    const std::vector<std::string> words = SplitWords(text);
    if (words.empty()) {
        return result;
    }
    try {
        const auto& commands = Commands();
        const auto command =
            std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return words[0] == c.name; });
        if (command == commands.end()) {
            throw ScriptError("unknown command '" + words[0] + "'");
        }
        const std::size_t given = words.size() - 1;
        if (given < command->leastArguments || given > command->mostArguments) {
            throw ScriptError(std::string("usage: ") + command->usage);
        }
        command->run(*this, CommandLine{words, text}, result);
    } catch (const std::exception& e) {
        result.ok = false;
        result.error = "line " + std::to_string(lineNumber) + ": " + e.what();
    }
    return result;
}

ScenarioResult ScenarioRunner::Run(std::istream& script) {
    int lineNumber = 0;
    for (std::string line; std::getline(script, line);) {
        ScenarioResult result = RunLine(line, ++lineNumber);
        if (!result.ok || result.quit) {
            return result;
        }
        if (QuitOnSignal(_world) || _world.quitRequested()) {
            // The game ended itself (it could not start, say) or was told to by a signal: the rest
            // of the script cannot run.
            result.quit = true;
            return result;
        }
    }
    return {};
}

}  // namespace Engine
