#include "platform/base/Format.h"

#include <array>

namespace Engine {

namespace {
template <class F>
std::string Shortest(F value) {
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc{}) {
        return "NaN";
    }
    return std::string(buffer.data(), end);
}
}  // namespace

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
