#include "platform/base/Format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Engine {

namespace {

std::string Printed(const char* format, int precision, double value) {
    std::array<char, 64> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), format, precision, value);
    return std::string(buffer.data(), static_cast<std::size_t>(std::clamp(length, 0, 63)));
}

template <class F>
F ReadBack(const std::string& text) {
    if constexpr (std::is_same_v<F, float>) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

// The fewest significant digits that read back as `value`, written plainly or with an exponent,
// whichever is shorter (plainly on a tie). Built on printf rather than std::to_chars, which the
// web toolchain's library lacks for floating point.
template <class F>
std::string Shortest(F value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    int digits = 1;
    std::string scientific;
    for (; digits <= std::numeric_limits<F>::max_digits10; ++digits) {
        scientific = Printed("%.*e", digits - 1, value);
        if (ReadBack<F>(scientific) == value) {
            break;
        }
    }
    const int exponent =
        value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(value)))));
    std::string plain = Printed("%.*f", std::max(0, digits - 1 - exponent), value);
    if (ReadBack<F>(plain) != value) {
        return scientific;  // log10 rounded across a power of ten
    }
    return plain.size() <= scientific.size() ? plain : scientific;
}

}  // namespace

std::optional<double> ParseFloat(std::string_view text) {
    const std::string copy(text);
    if (copy.empty() || std::isspace(static_cast<unsigned char>(copy.front())) != 0) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // An underflow reads as the tiny value it is; only an overflow is refused.
    if (end != copy.c_str() + copy.size() || (errno == ERANGE && std::isinf(value))) {
        return std::nullopt;
    }
    return value;
}

std::string FormatFloat(double value) {
    return Shortest(value);
}
std::string FormatFloat(float value) {
    return Shortest(value);
}

namespace detail {
std::string FormatPlaceholders(std::string_view pattern, const std::string* args, std::size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                const char* first = pattern.data() + i + 1;
                const char* last = pattern.data() + close;
                auto [ptr, ec] = std::from_chars(first, last, index);
                if (ec == std::errc{} && ptr == last && index < count) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}
}  // namespace detail

}  // namespace Engine
