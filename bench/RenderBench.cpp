// Rendering the arena fight at the phone's 540 x 960: about 60 animated soldiers with their
// health bars, a few hundred props, hit effects and labels, drawn offscreen with whatever GL the
// machine has (Mesa's llvmpipe under Xvfb on a build machine; a private Xvfb is started when
// there is no display). Reports frames per second and the median frame (frame_ms), split into the
// simulation (sim_ms: World::Frame) and the rendering (render_ms: drawing and waiting for the GL
// to finish; submit_ms of it until the frame is handed over), against the median bare clear of
// the same target (clear_ms: cleared as the renderer clears it, and waited for), timed between
// the frames: frame_over_clear, a ratio that means more than the times on a shared machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/VirtualDisplay.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/shell/EngineSystems.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

constexpr int kSoldiersPerSide = 30;
constexpr int kProps = 300;
constexpr glm::vec4 kGrades[] = {{0.9f, 0.15f, 0.15f, 1},  {0.2f, 0.75f, 0.25f, 1}, {1.0f, 0.45f, 0.75f, 1},
                                 {0.95f, 0.95f, 0.95f, 1}, {0.2f, 0.4f, 0.95f, 1},  {1.0f, 0.55f, 0.1f, 1}};

// Walks towards the other side and strikes, flipping its animator the way a fighter does.
struct Fighter final : Component {
    float direction = 1.0f;
    float clock = 0.0f;
    void Update() override {
        clock += world().time().deltaTime();
        Animator* animator = GetComponent<Animator>();
        const bool fighting = std::fmod(clock, 3.0f) > 1.0f;
        animator->SetBool("IsMoving", !fighting);
        animator->SetBool("isFight", fighting);
        animator->SetBool("IsHit", fighting && std::fmod(clock, 1.0f) < 0.5f);
        glm::vec3 p = transform().position();
        p.z += (fighting ? 0.0f : 0.5f) * direction * world().time().deltaTime();
        transform().SetPosition(p);
    }
};

// Health bars over every fighter and the screen's labels, as the game's canvas would paint them.
struct Overlay final : Component, ICanvasDrawable {
    void DrawCanvas(ICanvasPainter& painter) override {
        Camera* camera = nullptr;
        for (GameObject* object : world().FindGameObjectsWithTag(Camera::kMainCameraTag)) {
            camera = object->GetComponent<Camera>();
        }
        for (Fighter* fighter : world().FindObjectsOfType<Fighter>()) {
            const glm::vec3 at = camera->WorldToScreenPoint(fighter->transform().position() + glm::vec3(0, 2.1f, 0));
            painter.DrawImage({{at.x - 20, at.y}, {40, 6}}, {{0.1f, 0.1f, 0.1f, 0.8f}, "", CanvasFill::Horizontal, 1});
            painter.DrawImage({{at.x - 20, at.y}, {40, 6}}, {{0.2f, 0.9f, 0.2f, 1}, "", CanvasFill::Horizontal, 0.6f});
        }
        painter.DrawText({{0, 880}, {540, 60}}, "关卡 12",
                         {48, {1, 1, 1, 1}, HorizontalAlign::Center, VerticalAlign::Middle});
        painter.DrawImage({{20, 890}, {44, 44}}, {{1, 1, 1, 1}, "Coin", CanvasFill::Horizontal, 1});
        painter.DrawText({{70, 890}, {120, 44}}, "1250",
                         {36, {1, 1, 1, 1}, HorizontalAlign::Left, VerticalAlign::Middle});
        painter.DrawImage({{170, 40}, {200, 90}}, {{0.95f, 0.4f, 0.1f, 1}, "RoundedRect", CanvasFill::Horizontal, 1});
        painter.DrawText({{170, 40}, {200, 90}}, "FIGHT",
                         {52, {1, 1, 1, 1}, HorizontalAlign::Center, VerticalAlign::Middle});
    }
};

void Place(World& world, const char* mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 colour) {
    GameObject& object = world.CreateGameObject(mesh);
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetColor(colour);
}

void BuildArenaFight(World& world) {
    AddEngineSystems(world);
    GameObject& camera = world.CreateGameObject("camera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.transform().SetPosition({0, 14, -13});
    camera.transform().SetEulerAngles({45, 0, 0});
    camera.AddComponent<Camera>();

    Place(world, "Cube", {0, -0.5f, 0}, {14, 1, 22}, {0.62f, 0.58f, 0.52f, 1});
    for (int i = 0; i < kProps; ++i) {
        static const char* kinds[] = {"Cube", "Cylinder", "Cone", "Sphere"};
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float z = -10.0f + 20.0f * static_cast<float>(i / 2) / (kProps / 2);
        Place(world, kinds[i % 4], {side * (6.2f + 0.6f * static_cast<float>(i % 3)), 0.4f, z}, glm::vec3(0.5f),
              {0.45f + 0.1f * static_cast<float>(i % 5), 0.4f, 0.35f, 1});
    }
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < kSoldiersPerSide; ++i) {
            const glm::vec3 position{-4.5f + 1.5f * static_cast<float>(i % 7), 0.0f,
                                     (side == 0 ? -7.0f : 3.0f) + 1.3f * static_cast<float>(i / 7)};
            GameObject& soldier = world.CreateGameObject("soldier");
            soldier.transform().SetPosition(position);
            soldier.transform().SetEulerAngles({0, side == 0 ? 0.0f : 180.0f, 0});
            MeshRenderer& renderer = soldier.AddComponent<MeshRenderer>();
            renderer.SetMesh(i % 3 == 0 ? "SoldierBow" : "SoldierSword");
            renderer.SetColor(kGrades[(i + side) % 6]);
            soldier.AddComponent<Animator>();
            Fighter& fighter = soldier.AddComponent<Fighter>();
            fighter.direction = side == 0 ? 1.0f : -1.0f;
            fighter.clock = 0.1f * static_cast<float>(i);
            if (i % 5 == 0) {
                ParticleEffect& hit = soldier.AddComponent<ParticleEffect>();
                hit.SetEffect("Hit");
                hit.SetLooping(true);
                hit.SetDuration(0.5f);
                hit.Play();
            }
        }
    }
    world.CreateGameObject("overlay").AddComponent<Overlay>();
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void BM_ArenaFightFrame(benchmark::State& state) {
    const std::string noDisplay = VirtualDisplay::Ensure();
    if (!noDisplay.empty()) {
        state.SkipWithError(noDisplay.c_str());
        return;
    }
    OffscreenRenderer offscreen;
    offscreen.MakeCurrent();
    World world;
    BuildArenaFight(world);
    const glm::ivec2 size{540, 960};
    RenderTarget target(size);

    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    struct Frame {
        double simulated, submitted, drawn;  // seconds from its start
    };
    const auto frame = [&] {
        const Clock::time_point start = Clock::now();
        world.Frame(1.0 / 60.0);
        const Clock::time_point simulated = Clock::now();
        target.Bind();
        offscreen.renderer().Draw(world, size);
        const Clock::time_point submitted = Clock::now();
        glFinish();
        return Frame{seconds(start, simulated), seconds(start, submitted), seconds(start, Clock::now())};
    };
    // A bare frame of the same target: cleared as the renderer clears it, and waited for.
    const auto bareClear = [&] {
        const Clock::time_point start = Clock::now();
        target.Bind();
        glViewport(0, 0, size.x, size.y);
        glClearColor(Renderer::kSkyColour.r, Renderer::kSkyColour.g, Renderer::kSkyColour.b, 1.0f);
        glClearDepthf(1.0f);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glFinish();
        return seconds(start, Clock::now());
    };
    // The GL compiles what a frame and a clear use the first time they are drawn.
    for (int i = 0; i < 3; ++i) {
        frame();
        bareClear();
    }

    // Frames and bare clears take turns, so both meet the machine as it is at the time; medians
    // keep a moment the GL's threads were kept off their cores from moving either figure.
    std::vector<double> simulations, submissions, renderings, frames, clears;
    double drawing = 0.0;
    std::clock_t cpu = 0;
    for (auto _ : state) {
        const std::clock_t cpuStart = std::clock();
        const Frame drawn = frame();
        cpu += std::clock() - cpuStart;
        state.PauseTiming();
        simulations.push_back(drawn.simulated);
        submissions.push_back(drawn.submitted - drawn.simulated);
        renderings.push_back(drawn.drawn - drawn.simulated);
        frames.push_back(drawn.drawn);
        drawing += drawn.drawn;
        clears.push_back(bareClear());
        state.ResumeTiming();
    }
    const double count = static_cast<double>(frames.size());
    const RenderStats& stats = offscreen.renderer().lastFrame();
    state.counters["fps"] = count / drawing;
    state.counters["frame_ms"] = Median(frames) * 1e3;
    state.counters["sim_ms"] = Median(simulations) * 1e3;
    state.counters["render_ms"] = Median(renderings) * 1e3;
    state.counters["submit_ms"] = Median(submissions) * 1e3;
    state.counters["clear_ms"] = Median(clears) * 1e3;
    state.counters["frame_over_clear"] = Median(frames) / Median(clears);
    state.counters["cpu_ms_all_threads"] = static_cast<double>(cpu) / CLOCKS_PER_SEC / count * 1e3;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["instances"] = static_cast<double>(stats.meshInstances);
    state.counters["canvas_quads"] = static_cast<double>(stats.canvasQuads);
}
BENCHMARK(BM_ArenaFightFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
