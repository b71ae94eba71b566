// The cost of the physics queries and step as the number of colliders grows. The boxes are
// spread at a constant density over a flat region that grows with their number (a longer track,
// a bigger arena), about one box per 10 square units, turned at random about y: so a query meets
// about the same number of boxes at every size and the cost per query should stay nearly flat.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/World.h"

namespace {

using namespace Engine;

constexpr std::size_t kQueries = 1024;  // precomputed, cycled through

struct Scene {
    explicit Scene(std::int64_t count, int bodyEvery = 0) {
        std::mt19937 random(42);
        side = std::sqrt(static_cast<float>(count) * 10.0f);
        std::uniform_real_distribution<float> coordinate(0.0f, side);
        std::uniform_real_distribution<float> size(0.5f, 1.5f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        for (std::int64_t i = 0; i < count; ++i) {
            GameObject& go = world.CreateGameObject("box");
            go.transform().SetPosition({coordinate(random), size(random) * 0.5f, coordinate(random)});
            go.transform().SetEulerAngles({0, angle(random), 0});
            go.SetLayer(static_cast<int>(i % 8));
            if (bodyEvery > 0 && i % bodyEvery == 0) {
                go.AddComponent<PhysicsBody>();
                bodies.push_back(&go);
            }
            go.AddComponent<BoxCollider>().SetSize({size(random), size(random), size(random)});
        }
        physics.SyncTransforms();
        for (std::size_t q = 0; q < kQueries; ++q) {
            points.emplace_back(coordinate(random), 0.5f, coordinate(random));
            targets.emplace_back(coordinate(random), 0.0f, coordinate(random));
        }
    }

    World world;
    Physics& physics = world.AddSystem<Physics>(world);
    float side = 0.0f;
    std::vector<GameObject*> bodies;
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> targets;
};

void BM_OverlapSphere(benchmark::State& state) {
    Scene scene(state.range(0));
    std::size_t q = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto hits = scene.physics.CollidersInSphere(scene.points[q], 7.0f, Physics::kAllLayers);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
        q = (q + 1) % kQueries;
    }
    state.counters["hits"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
    state.SetComplexityN(state.range(0));
}

// From above, like a camera ray picking an arena cell.
void BM_RaycastDown(benchmark::State& state) {
    Scene scene(state.range(0));
    std::size_t q = 0;
    for (auto _ : state) {
        const glm::vec3 from = scene.points[q] + glm::vec3(0, 10, -6);
        RaycastHit hit;
        benchmark::DoNotOptimize(scene.physics.CastRay(Ray{from, scene.targets[q] - from}, 100.0f, -65, hit));
        q = (q + 1) % kQueries;
    }
    state.SetComplexityN(state.range(0));
}

// Along the ground, through many cells.
void BM_RaycastAcross(benchmark::State& state) {
    Scene scene(state.range(0));
    std::size_t q = 0;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(scene.physics.CastRay(Ray{scene.points[q], scene.targets[q] - scene.points[q]}, 100.0f,
                                                       Physics::kAllLayers, hit));
        q = (q + 1) % kQueries;
    }
    state.SetComplexityN(state.range(0));
}

// A whole physics step, every tenth box a moving body.
void BM_PhysicsStep(benchmark::State& state) {
    Scene scene(state.range(0), 10);
    float offset = 0.0f;
    for (auto _ : state) {
        offset = offset > 0.0f ? -0.3f : 0.3f;
        for (GameObject* body : scene.bodies) {
            body->transform().Translate({offset, 0, 0});
        }
        scene.physics.PhysicsStep(scene.world);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_OverlapSphere)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond)->Complexity();
BENCHMARK(BM_RaycastDown)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond)->Complexity();
BENCHMARK(BM_RaycastAcross)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond)->Complexity();
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
