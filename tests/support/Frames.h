#pragma once
// Advances a world by whole frames, the way every suite drives its scene.

#include <cmath>

#include "platform/scene/World.h"

namespace TestSupport {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

// `count` frames of `seconds` each.
inline void StepFrames(Engine::World& world, int count, double seconds = kFrameSeconds) {
    for (int i = 0; i < count; ++i) {
        world.Frame(seconds);
    }
}

// Frames of `frameSeconds` until at least `seconds` of game time have passed.
inline void StepSeconds(Engine::World& world, double seconds, double frameSeconds = kFrameSeconds) {
    const double end = world.time().time() + seconds;
    while (world.time().time() < end - 1e-6) {
        world.Frame(frameSeconds);
    }
}

}  // namespace TestSupport
