#pragma once
// JSON for stored records: compact text with members in the order they were added (the order
// the records declare them), and readers that check the shape and name the failing place
// ("MoneyData[1].Type: expected a 32-bit integer"). Unknown members are left to the caller.
// Text is checked for depth and number range before it is parsed: the parser and every walk over
// a parsed value recurse, so a deeply nested text would overflow the stack.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::Json {

using Value = nlohmann::ordered_json;

// Stored records are two levels deep; this leaves room and refuses anything built to hurt.
constexpr std::size_t RecordDepth = 8;

// Text that does not parse, or parses to the wrong shape.
class ShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fault found before parsing: `offset` is the byte where it begins.
struct TextFault {
    std::size_t offset = 0;
    std::string reason;  // "nested deeper than 8 levels", "number 1e999 is out of range"
};

// The first array or object opened deeper than `maxDepth` levels, number beyond the range of a
// double, or NUL byte (where the parser would stop, keeping what came before), whichever comes
// first. Looks only at brackets and numbers outside strings; the rest of the syntax is the
// parser's to check. Linear in the text.
std::optional<TextFault> FindTextFault(std::string_view text, std::size_t maxDepth);

// Compact: no whitespace, members in insertion order.
std::string ToText(const Value& value);

// Throws ShapeError with the parser's message and position, or the fault found before parsing.
Value Parse(std::string_view text, std::size_t maxDepth = RecordDepth);

// `where` names the value being read, for the error text.
const Value& RequireMember(const Value& object, std::string_view name, std::string_view where);
const Value& RequireArray(const Value& value, std::string_view where);
int32_t RequireInt32(const Value& value, std::string_view where);

}  // namespace Engine::Json
