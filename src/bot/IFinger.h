#pragma once
// The bot's one finger on the screen: each call is the finger's state for the next frame, down or
// up, at a point given as fractions of the screen from the bottom-left. The same input a person
// gives the game.

#include <glm/vec2.hpp>

namespace Core::Bot {

class IFinger {
public:
    virtual ~IFinger() = default;
    virtual void Touch(bool down, glm::dvec2 at) = 0;
};

}  // namespace Core::Bot
