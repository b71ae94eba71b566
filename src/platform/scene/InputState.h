#pragma once
// The primary pointer (the mouse's left button or the first touch) and the screen size, as the
// shell reports them and as the game reads them. A world system owned by the world
// (`world.AddSystem<InputState>()`); the game reads it through the Input and Screen facades.
//
// The shell calls SetPointer for every sample it gets; the state the game sees is latched at the
// start of each frame. Every change of the button reaches the game: a press and a release
// between two frames show as down in one frame and up in the next, and later changes wait their
// turn, each in a frame of its own. Positions are pixels from the bottom-left corner.
// Does not know keys, wheels or further touches.

#include <deque>

#include <glm/vec2.hpp>

#include "platform/scene/World.h"

namespace Engine {

class InputState final : public WorldSystem {
public:
    static constexpr int kDefaultScreenWidth = 540;
    static constexpr int kDefaultScreenHeight = 960;

    // Shell side.
    void SetPointer(bool pressed, float x, float y);
    // Throws std::invalid_argument unless both sides are positive.
    void SetScreenSize(int width, int height);

    // Game side, for this frame.
    bool pointerDown() const { return _down; }  // went down at the start of this frame
    bool pointerHeld() const { return _held; }  // down during this frame, including the down frame
    bool pointerUp() const { return _up; }      // went up at the start of this frame
    glm::vec2 pointerPosition() const { return _position; }
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }

    void BeginFrame(World& world) override;

private:
    struct Sample {
        bool pressed;
        glm::vec2 position;
    };
    std::deque<Sample> _pending;  // samples since the last latch, oldest first

    bool _down = false;
    bool _held = false;
    bool _up = false;
    glm::vec2 _position{0.0f};
    int _screenWidth = kDefaultScreenWidth;
    int _screenHeight = kDefaultScreenHeight;
};

}  // namespace Engine
