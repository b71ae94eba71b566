#pragma once
// Steps a world on fixed 1/60 s frames as fast as the machine goes: no window, no real time.
// Given the same seed and inputs, a run repeats exactly. Scripted runs step it frame by frame;
// Run() on its own plays a fixed number of frames.

#include <cstdint>

#include "platform/shell/Shell.h"

namespace Engine {

class HeadlessShell final : public IShell {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessShell(int64_t framesToRun = 0) : _framesToRun(framesToRun) {}

    // Runs the frames it was made for, or fewer when the world asks to quit; returns the world's
    // exit code.
    int Run(World& world) override;

    static void StepFrame(World& world);
    static void StepFrames(World& world, int64_t frames);
    // Steps until `seconds` of scaled game time have passed since the call; returns the frames
    // stepped. Gives up after `maxFrames` so a time scale of 0 cannot hang a run.
    static int64_t StepSeconds(World& world, double seconds, int64_t maxFrames);

private:
    int64_t _framesToRun;
};

}  // namespace Engine
