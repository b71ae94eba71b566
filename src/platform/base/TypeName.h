#pragma once
// TypeName<T>(): a type's readable name without namespaces, template arguments included
// ("IStateMachine<ApplicationStates>"), for log lines that name a type. Read from the compiler's
// function signature, so it is the same on every build, unlike typeid's mangled names.
// Nested and function-local types read by their last component only. Does not demangle run-time
// types: the name is of the static type T.

#include <string>
#include <string_view>

namespace Engine {

namespace detail {

#if defined(__clang__) || defined(__GNUC__)
template <class T>
constexpr std::string_view RawTypeName() {
    // GCC: "... RawTypeName() [with T = X; std::string_view = ...]", Clang: "... [T = X]".
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t begin = signature.find(marker) + marker.size();
    std::size_t end = begin;
    int depth = 0;
    for (; end < signature.size(); ++end) {
        const char c = signature[end];
        if (c == '<' || c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if ((c == '>' || c == ')' || c == '}') && depth > 0) {
            --depth;
        } else if (c == ']' || c == ';') {
            if (depth == 0) {
                break;
            }
            if (c == ']') {
                --depth;
            }
        }
    }
    return signature.substr(begin, end - begin);
}
#else
#error "TypeName.h reads __PRETTY_FUNCTION__; add this compiler's equivalent"
#endif

inline bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Drops every qualifier before "::": namespaces, enclosing classes, "(anonymous namespace)",
// "{anonymous}" and enclosing functions with their parameter lists. Spacing follows GCC's pointers
// and Clang's closing brackets ("A<B*, C<D>>"), so every compiler gives the same text.
inline std::string StripQualifiers(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const bool joins =
            raw[i] == '*' || raw[i] == '&' || (raw[i] == '>' && out.size() >= 2 && out[out.size() - 2] == '>');
        if (joins && !out.empty() && out.back() == ' ') {
            out.pop_back();
        }
        if (raw[i] != ':' || i + 1 >= raw.size() || raw[i + 1] != ':') {
            out.push_back(raw[i]);
            continue;
        }
        ++i;
        // A bracketed qualifier, such as "(anonymous namespace)" or "f(int)", goes as a whole.
        if (!out.empty() && (out.back() == ')' || out.back() == '}')) {
            const char close = out.back();
            const char open = close == ')' ? '(' : '{';
            int depth = 0;
            while (!out.empty()) {
                const char c = out.back();
                out.pop_back();
                if (c == close) {
                    ++depth;
                } else if (c == open && --depth == 0) {
                    break;
                }
            }
        }
        while (!out.empty() && IsIdentifierChar(out.back())) {
            out.pop_back();
        }
    }
    return out;
}

}  // namespace detail

template <class T>
const std::string& TypeName() {
    static const std::string name = detail::StripQualifiers(detail::RawTypeName<T>());
    return name;
}

}  // namespace Engine
