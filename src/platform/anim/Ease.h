#pragma once
// Easing curves of the tween facility. A curve maps the linear progress of one tween pass,
// t in [0, 1], to the eased progress; every curve starts at 0 and ends at 1. `Default` is the
// facility's default ease, which is out-quad.

#include <string_view>

namespace Engine {

enum class Ease { Default, Linear, OutQuad };

constexpr std::string_view EnumName(Ease ease) {
    switch (ease) {
        case Ease::Default:
            return "Default";
        case Ease::Linear:
            return "Linear";
        case Ease::OutQuad:
            return "OutQuad";
    }
    return "Unknown";
}

// t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace Engine
