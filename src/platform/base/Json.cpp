#include "platform/base/Json.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Engine::Json {

namespace {
// Names a value for an error text. Writing out an array or object could mean a huge text, and
// writing recurses, so a deeply nested stored value would overflow the stack.
std::string Describe(const Value& value) {
    if (value.is_array()) {
        return "an array";
    }
    if (value.is_object()) {
        return "an object";
    }
    return ToText(value);
}

// What a character means to the scan below: most mean nothing and cost one look-up.
enum class Mark : unsigned char { None, Nul, Quote, Backslash, Open, Close, NumberStart, NumberPart };
constexpr std::array<Mark, 256> kMarks = [] {
    std::array<Mark, 256> marks{};
    marks['\0'] = Mark::Nul;
    marks['"'] = Mark::Quote;
    marks['\\'] = Mark::Backslash;
    marks['['] = marks['{'] = Mark::Open;
    marks[']'] = marks['}'] = Mark::Close;
    for (char c = '0'; c <= '9'; ++c) {
        marks[static_cast<unsigned char>(c)] = Mark::NumberStart;
    }
    marks['-'] = Mark::NumberStart;
    marks['+'] = marks['.'] = marks['e'] = marks['E'] = Mark::NumberPart;
    return marks;
}();

Mark MarkOf(char c) {
    return kMarks[static_cast<unsigned char>(c)];
}

// A number token with fewer digits than the largest double and no exponent stays below 1e308:
// only another is worth converting to see whether it overflows.
constexpr std::size_t kDigitsOfTheLargest = 309;

// A number token the parser would turn into an infinity (and refuse with no position).
bool OverflowsDouble(std::string_view token) {
    const std::string text(token);
    // strtod sets errno on failure but does not clear it, so an old ERANGE would linger. Underflow
    // may report ERANGE too, hence the infinity test: 1e999 is refused, 1e-999 is not.
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    return errno == ERANGE && std::isinf(value);
}

std::string Shortened(std::string_view token) {
    constexpr std::size_t kLongest = 24;
    return token.size() <= kLongest ? std::string(token) : std::string(token.substr(0, kLongest)) + "...";
}
}  // namespace

std::optional<TextFault> FindTextFault(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Mark mark = MarkOf(text[i]);
        if (mark == Mark::None) {
            continue;
        }
        if (mark == Mark::Nul) {
            return TextFault{i, "a NUL byte"};  // the parser would stop there and keep what came before
        }
        if (inString) {
            if (mark == Mark::Backslash) {
                ++i;
            } else if (mark == Mark::Quote) {
                inString = false;
            }
            continue;
        }
        if (mark == Mark::Quote) {
            inString = true;
        } else if (mark == Mark::Open) {
            if (++depth > maxDepth) {
                return TextFault{i, "nested deeper than " + std::to_string(maxDepth) + " levels"};
            }
        } else if (mark == Mark::Close) {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (mark == Mark::NumberStart) {
            std::size_t end = i + 1;
            bool exponent = false;
            for (; end < text.size(); ++end) {
                const char c = text[end];
                const Mark part = MarkOf(c);
                if (part != Mark::NumberStart && part != Mark::NumberPart) {
                    break;
                }
                exponent = exponent || c == 'e' || c == 'E';
            }
            const std::string_view token = text.substr(i, end - i);
            if ((exponent || token.size() >= kDigitsOfTheLargest) && OverflowsDouble(token)) {
                return TextFault{i, "number " + Shortened(token) + " is out of range"};
            }
            i = end - 1;
        }
    }
    return std::nullopt;
}

std::string ToText(const Value& value) {
    // The `replace` handler substitutes U+FFFD for invalid UTF-8, where the default would throw.
    // Other non-ASCII text is written unescaped.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Value Parse(std::string_view text, std::size_t maxDepth) {
    if (const auto fault = FindTextFault(text, maxDepth)) {
        throw ShapeError("not valid JSON (" + fault->reason + " at byte " + std::to_string(fault->offset) + ")");
    }
    try {
        return Value::parse(text);
    } catch (const nlohmann::ordered_json::exception& error) {
        // The parser quotes the token it stopped at, which may be megabytes long.
        constexpr std::size_t kLongest = 160;
        std::string reason = error.what();
        if (reason.size() > kLongest) {
            reason = reason.substr(0, kLongest) + "...";
        }
        throw ShapeError("not valid JSON (" + reason + ")");
    }
}

// The result refers into `object` and is valid only while that value lives and the member stays in
// place.
const Value& RequireMember(const Value& object, std::string_view name, std::string_view where) {
    if (!object.is_object()) {
        throw ShapeError(std::string(where) + ": expected an object");
    }
    const auto it = object.find(std::string(name));
    if (it == object.end()) {
        throw ShapeError(std::string(where) + ": missing member \"" + std::string(name) + "\"");
    }
    return *it;
}

const Value& RequireArray(const Value& value, std::string_view where) {
    if (!value.is_array()) {
        throw ShapeError(std::string(where) + ": expected an array");
    }
    return value;
}

// The library also reports unsigned values as integers, so unsigned is tested first and compared
// as 64-bit unsigned, where a huge value can't turn negative. 3000000000 fails the limit and falls
// through to the throw, as do floats such as 1.0.
int32_t RequireInt32(const Value& value, std::string_view where) {
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return static_cast<int32_t>(value.get<uint64_t>());
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(number);
        }
    }
    throw ShapeError(std::string(where) + ": expected a 32-bit integer, got " + Describe(value));
}

}  // namespace Engine::Json
