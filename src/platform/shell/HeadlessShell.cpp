#include "platform/shell/HeadlessShell.h"

#include "platform/scene/World.h"

namespace Engine {

int HeadlessShell::Run(World& world) {
    for (int64_t i = 0; i < _framesToRun && !world.quitRequested(); ++i) {
        StepFrame(world);
    }
    return world.exitCode();
}

void HeadlessShell::StepFrame(World& world) {
    world.Frame(kFrameSeconds);
}

void HeadlessShell::StepFrames(World& world, int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) {
        StepFrame(world);
    }
}

int64_t HeadlessShell::StepSeconds(World& world, double seconds, int64_t maxFrames) {
    const double end = world.time().time() + seconds;
    int64_t stepped = 0;
    // The same tolerance as timed waits: 60 frames make one second.
    while (world.time().time() + 1e-6 < end && stepped < maxFrames) {
        StepFrame(world);
        ++stepped;
    }
    return stepped;
}

}  // namespace Engine
