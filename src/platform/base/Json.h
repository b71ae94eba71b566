#pragma once
// JSON for stored records: compact text with members in the order they were added (the order
// the records declare them), and readers that check the shape and name the failing place
// ("MoneyData[1].Type: expected a 32-bit integer"). Unknown members are left to the caller.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::Json {

using Value = nlohmann::ordered_json;

// Text that does not parse, or parses to the wrong shape.
class ShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compact: no whitespace, members in insertion order.
std::string ToText(const Value& value);

// Throws ShapeError with the parser's message and position.
Value Parse(std::string_view text);

// `where` names the value being read, for the error text.
const Value& RequireMember(const Value& object, std::string_view name, std::string_view where);
const Value& RequireArray(const Value& value, std::string_view where);
int32_t RequireInt32(const Value& value, std::string_view where);

}  // namespace Engine::Json
