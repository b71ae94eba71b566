// The cost of the engine's frame and of the event bus at the sizes the game reaches and beyond.

#include <benchmark/benchmark.h>

#include "core/Events/EventAggregator.h"
#include "core/Events/GameEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/scene/World.h"

namespace {

struct Idle : Engine::Component {};

struct Counter : Engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void FrameWithActiveObjects(benchmark::State& state, bool updating) {
    Engine::World world;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Engine::GameObject& go = world.CreateGameObject("object");
        if (updating) {
            go.AddComponent<Counter>();
        } else {
            go.AddComponent<Idle>();
        }
    }
    world.Frame(1.0 / 60.0);  // starts every component
    for (auto _ : state) {
        world.Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameIdleComponents(benchmark::State& state) {
    FrameWithActiveObjects(state, false);
}
void BM_FrameUpdatingComponents(benchmark::State& state) {
    FrameWithActiveObjects(state, true);
}
BENCHMARK(BM_FrameIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

Engine::Routine EveryFrame() {
    while (true) {
        co_await Engine::NextFrame{};
    }
}

Engine::Routine EveryTenthSecond() {
    while (true) {
        co_await Engine::WaitForSeconds{0.1f};
    }
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Engine::World world;
    auto& host = world.CreateGameObject("host").AddComponent<Idle>();
    for (int64_t i = 0; i < state.range(0); ++i) {
        host.StartCoroutine(i % 2 == 0 ? EveryFrame() : EveryTenthSecond());
    }
    for (auto _ : state) {
        world.Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

struct Listener {
    int received = 0;
    void OnStorage(const void*, const Core::Events::StorageEvent&) { ++received; }
};

void BM_PostToSubscribers(benchmark::State& state) {
    using Core::Events::EventAggregator;
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& l : listeners) {
        EventAggregator::Subscribe<Core::Events::StorageEvent>(&l, &Listener::OnStorage);
    }
    const Core::Events::StorageEvent event;
    for (auto _ : state) {
        EventAggregator::Post(nullptr, event);
    }
    for (Listener& l : listeners) {
        EventAggregator::Unsubscribe<Core::Events::StorageEvent>(&l, &Listener::OnStorage);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PostToSubscribers)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
