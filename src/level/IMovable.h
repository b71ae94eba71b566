#pragma once
// Something that reports a drag: whether it is under way and its motion.

#include <glm/vec3.hpp>

namespace Core::UI {

class IMovable {
public:
    virtual ~IMovable() = default;
    virtual bool IsMoved() const = 0;
    virtual glm::vec3 MotionVector() const = 0;
};

}  // namespace Core::UI
