#pragma once
// Placeholder formatting for log lines and labels: "{0}", "{1}", ... are replaced by the
// arguments' texts. Booleans read True/False and enumerations read by name, the way the
// game's fixed lines expect. Does not support alignment or format specifiers.

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// An enumeration opts into by-name formatting by declaring `std::string_view EnumName(E)`
// beside itself (found by argument-dependent lookup).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumName(e) } -> std::convertible_to<std::string_view>;
};

// Shortest text that reads back as the same value ("0.5", "3", "1e-05").
std::string FormatFloat(double value);
std::string FormatFloat(float value);
// A whole text as a decimal number ("0.5", "-3", "1e-05"); nothing when it is not one.
std::optional<double> ParseFloat(std::string_view text);

template <class T>
std::string ToText(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (NamedEnum<V>) {
        return std::string(EnumName(value));
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        return FormatFloat(value);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        return value.ToString();
    }
}

namespace detail {
std::string FormatPlaceholders(std::string_view pattern, const std::string* args, std::size_t count);
}

// Replaces each "{N}" by the text of argument N; a placeholder without an argument stays as it is.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return std::string(pattern);
    } else {
        const std::string texts[] = {ToText(args)...};
        return detail::FormatPlaceholders(pattern, texts, sizeof...(Args));
    }
}

}  // namespace Engine
