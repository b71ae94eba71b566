// How long the game's window takes to draw its first frame, against a bare window of the same
// size clearing one: both open a GLFW window with an OpenGL ES 3.0 context on whatever display
// there is (a private Xvfb with Mesa's llvmpipe when there is none) and stop the clock when the
// GL has finished the first picture. The game's figure counts reading the content, building and
// waking the scene, the renderer's set-up and the first frame; the difference is what the game
// adds to a player's wait. Wall-clock time: the GL works on threads of its own.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "GameRun.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/render/gl/VirtualDisplay.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/shell/DesktopShell.h"

namespace {

using Clock = std::chrono::steady_clock;

void Record(benchmark::State& state, Clock::time_point start, Clock::time_point end) {
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
}

bool NeedsDisplay(benchmark::State& state) {
    const std::string noDisplay = Engine::Render::VirtualDisplay::Ensure();
    if (!noDisplay.empty()) {
        state.SkipWithError(noDisplay.c_str());
        return true;
    }
    return false;
}

void BM_BareWindowFirstFrame(benchmark::State& state) {
    if (NeedsDisplay(state)) {
        return;
    }
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Engine::Render::GlWindow window;
        window.MakeCurrent();
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        Record(state, start, Clock::now());
    }
}
BENCHMARK(BM_BareWindowFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

// Notes when the GL has finished the first frame, then closes the window.
struct FirstFrameProbe final : Engine::Component {
    Engine::DesktopShell* shell = nullptr;
    Clock::time_point drawn;
    void Start() override { StartCoroutine(AfterFirstFrame()); }
    Engine::Routine AfterFirstFrame() {
        co_await Engine::EndOfFrame{};
        glFinish();
        drawn = Clock::now();
        shell->RequestClose();
    }
};

void BM_GameWindowFirstFrame(benchmark::State& state) {
    if (NeedsDisplay(state)) {
        return;
    }
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Bench::GameRun game(false);
        Engine::DesktopShell shell;
        FirstFrameProbe& probe = game.world.CreateGameObject("probe").AddComponent<FirstFrameProbe>();
        probe.shell = &shell;
        shell.Run(game.world);
        Record(state, start, probe.drawn);
    }
}
BENCHMARK(BM_GameWindowFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

}  // namespace
