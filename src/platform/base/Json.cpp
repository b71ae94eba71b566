#include "platform/base/Json.h"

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
}  // namespace

std::string ToText(const Value& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Value Parse(std::string_view text) {
    try {
        return Value::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& error) {
        throw ShapeError(std::string("not valid JSON (") + error.what() + ")");
    }
}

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
