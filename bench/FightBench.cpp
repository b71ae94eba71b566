// The cost of a fight per frame as the number of fighters grows: N player infantry against N
// enemy infantry, generated here in alternating rows on an arena that widens with N (about
// sqrt(N) fighters a row, one unit apart, rows 1.5 units apart), so every fighter has a few dozen
// opponents within its 7-unit search radius at every size. Each iteration is one 1/60 s frame
// of the fight from its start: searches, one-candidate-a-frame target choice, approach tweens,
// contacts, blows, deaths. Hit points are high enough that hardly anybody has fallen by the last measured
// frame, so the figures compare like with like (the counters say how many blows landed):
// per-fighter cost should stay flat and the total grow about linearly.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchFighter.h"
#include "combat/EnemyAttack.h"
#include "combat/PlayerAttack.h"
#include "core/Events/EventAggregator.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/World.h"
#include "platform/shell/EngineSystems.h"

namespace {

using namespace Core::Gameplay;

constexpr int kFrames = 300;  // five seconds of fighting
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHp = 60.0f;  // 30 blows: nobody falls within the measured five seconds
constexpr float kDamage = 2.0f;

struct Fight {
    explicit Fight(int perSide) {
        Engine::AddEngineSystems(world);
        const int row = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perSide))));
        for (int i = 0; i < perSide; ++i) {
            const float x = static_cast<float>(i % row);
            const float z = static_cast<float>(i / row) * 3.0f;
            Bench::AddFighter<PlayerAttack>(world, x, z).SetPlayerParams(kHp, kDamage);
            Bench::AddFighter<EnemyAttack>(world, x + 0.5f, z + 1.5f).SetEnemyParams(kHp, kDamage);
        }
        world.Frame(kFrame);
        for (PlayerAttack* f : world.FindObjectsOfType<PlayerAttack>()) {
            f->StartAttck();
        }
        for (EnemyAttack* f : world.FindObjectsOfType<EnemyAttack>()) {
            f->StartAttck();
        }
    }
    // Hit points lost on both sides, over the damage of one blow.
    double Blows() const {
        double lost = 0.0;
        for (const PlayerAttack* f : world.FindObjectsOfType<PlayerAttack>()) {
            lost += kHp - f->Hp();
        }
        for (const EnemyAttack* f : world.FindObjectsOfType<EnemyAttack>()) {
            lost += kHp - f->Hp();
        }
        return lost / kDamage;
    }
    int Alive() const {
        int alive = 0;
        for (const PlayerAttack* f : world.FindObjectsOfType<PlayerAttack>()) {
            alive += f->IsDead() ? 0 : 1;
        }
        for (const EnemyAttack* f : world.FindObjectsOfType<EnemyAttack>()) {
            alive += f->IsDead() ? 0 : 1;
        }
        return alive;
    }

    Engine::World world;
};

void BM_FightFrame(benchmark::State& state) {
    const Engine::LogLevel level = Engine::Log::Level();
    Engine::Log::SetLevel(Engine::LogLevel::None);
    Core::Events::EventAggregator::ClearAllForTests();
    const int perSide = static_cast<int>(state.range(0));
    {
        Fight fight(perSide);
        for (auto _ : state) {
            fight.world.Frame(kFrame);
        }
        state.counters["fighters"] = 2.0 * perSide;
        state.counters["alive_at_end"] = fight.Alive();
        state.counters["blows"] = fight.Blows();
        state.counters["us_per_fighter"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2.0 * perSide,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                              benchmark::Counter::OneK::kIs1000);
    }
    Engine::Log::SetLevel(level);
}

}  // namespace

BENCHMARK(BM_FightFrame)->Arg(15)->Arg(100)->Arg(1000)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
