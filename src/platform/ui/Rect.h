#pragma once
// An axis-aligned rectangle of the user-interface toolkit: its lower-left corner and its size,
// in whatever units the caller states (canvas units or screen pixels).

#include <glm/vec2.hpp>

namespace Engine::UI {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    float width() const { return size.x; }
    float height() const { return size.y; }
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Edges included, so a tap on the border of a button still hits it.
    bool Contains(const glm::vec2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace Engine::UI
