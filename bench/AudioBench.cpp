// The sound's costs: synthesising every recipe in content/audio at start-up (the goal is under
// 20 ms), and mixing one 1/60 s frame of a 15-against-15 fight: the fight of FightBench's
// layout runs, each blow, arrow and death it posts plays its recipe through the audio service,
// the fight loop plays on the music bus, and the time measured is the audio's alone (the
// service's fades and OpenAL Soft mixing the frame into its loopback buffer).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFighter.h"
#include "combat/EnemyAttack.h"
#include "combat/PlayerAttack.h"
#include "core/Events/EventAggregator.h"
#include "core/Events/GameEvents.h"
#include "core/Installers/GameContent.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/audio/Synthesizer.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/World.h"
#include "platform/shell/EngineSystems.h"

namespace {

using Engine::Audio::MusicRecipe;
using Engine::Audio::SoundRecipe;

constexpr float kFrame = 1.0f / 60.0f;

// Gives paths relative to the content root, with forward slashes on every platform, in the form
// "audio/NAME.json". The walk is recursive, so the loops under audio/music are found as well.
std::vector<std::string> AudioAssetPaths() {
    std::vector<std::string> paths;
    const std::filesystem::path root = SQUAD_SOURCE_CONTENT_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "audio")) {
        if (entry.path().extension() == ".json") {
            paths.push_back(std::filesystem::relative(entry.path(), root).generic_string());
        }
    }
    return paths;
}

// Assets are loaded and sorted before the loop, which keeps loading out of the measured time; one
// iteration synthesises the whole set once.
void BM_SynthesizeEveryRecipe(benchmark::State& state) {
    Engine::ContentRegistry registry;
    Core::RegisterGameContent(registry);
    Engine::ContentLoader loader(SQUAD_SOURCE_CONTENT_DIR, registry);
    std::vector<const SoundRecipe*> sounds;
    std::vector<const MusicRecipe*> loops;
    for (const std::string& path : AudioAssetPaths()) {
        Engine::Asset& asset = loader.LoadAsset(path);
        // The asset's dynamic type picks its list; an asset of any other type is loaded but
        // neither synthesised nor counted.
        if (const auto* sound = dynamic_cast<const SoundRecipe*>(&asset)) {
            sounds.push_back(sound);
        } else if (const auto* music = dynamic_cast<const MusicRecipe*>(&asset)) {
            loops.push_back(music);
        }
    }
    double seconds = 0.0;
    for (auto _ : state) {
        for (const SoundRecipe* sound : sounds) {
            const std::vector<float> samples = Engine::Audio::Synthesize(*sound);
            // The sample count over the rate is a length in seconds: kSampleRate / 2 samples add
            // 0.5.
            seconds += static_cast<double>(samples.size()) / Engine::Audio::kSampleRate;
            // Beyond their count the samples go unused, so this keeps the compiler from dropping
            // the work that made them.
            benchmark::DoNotOptimize(samples.data());
        }
        for (const MusicRecipe* music : loops) {
            const std::vector<float> samples = Engine::Audio::Synthesize(*music);
            seconds += static_cast<double>(samples.size()) / Engine::Audio::kSampleRate;
            benchmark::DoNotOptimize(samples.data());
        }
    }
    state.counters["recipes"] = static_cast<double>(sounds.size() + loops.size());
    // The sum grows with every iteration, so it is divided back to one pass: three passes over 10
    // s of sound add up to 30 and report 10.
    state.counters["seconds_of_sound"] = seconds / static_cast<double>(state.iterations());
}

// Plays the fight's sounds as the game's sound component does.
struct FightSounds {
    // The service and the recipes are held by reference and must outlive this object.
    Engine::Audio::IAudio& audio;
    const SoundRecipe& blow;
    const SoundRecipe& arrow;
    const SoundRecipe& death;
    int played = 0;

    // The sender is ignored; the event's own flag picks the recipe. `played` counts requests to
    // play, not voices sounding.
    void OnStrike(const void*, const Core::Events::FighterStrikeEvent& e) {
        audio.Play(e.Arrow ? arrow : blow);
        ++played;
    }
    void OnDied(const void*, const Core::Events::FighterDiedEvent&) {
        audio.Play(death);
        ++played;
    }
};

// Times only the audio's share of each frame, by hand. The world's frame runs first and its events
// reach FightSounds, which plays recipes through the service; then the service advances and the
// loopback renders the same 1/60 s. The handlers are subscribed before the world's first frame, so
// no event of the fight is missed.
void BM_MixFightFrame(benchmark::State& state) {
    const Engine::LogLevel level = Engine::Log::Level();
    Engine::Log::SetLevel(Engine::LogLevel::None);
    Core::Events::EventAggregator::ClearAllForTests();
    Engine::ContentRegistry registry;
    Core::RegisterGameContent(registry);
    Engine::ContentLoader loader(SQUAD_SOURCE_CONTENT_DIR, registry);

    auto loopback = Engine::Audio::OpenAlOutput::OpenLoopback();
    if (loopback == nullptr) {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    // Taken before the move below empties `loopback`; the output object stays at the same address,
    // and the loop needs it to pull the mix.
    Engine::Audio::OpenAlOutput& output = *loopback;
    Engine::Audio::AudioService audio;
    audio.AttachOutput(std::move(loopback));
    FightSounds sounds{audio, loader.LoadAsset<SoundRecipe>("audio/SwordBlow"),
                       loader.LoadAsset<SoundRecipe>("audio/Arrow"), loader.LoadAsset<SoundRecipe>("audio/Death")};
    audio.Prepare(sounds.blow);
    audio.Prepare(sounds.arrow);
    audio.Prepare(sounds.death);
    audio.PlayMusic(&loader.LoadAsset<MusicRecipe>("audio/music/FightLoop"));
    Core::Events::EventAggregator::Subscribe<Core::Events::FighterStrikeEvent>(&sounds, &FightSounds::OnStrike);
    Core::Events::EventAggregator::Subscribe<Core::Events::FighterDiedEvent>(&sounds, &FightSounds::OnDied);
    {
        Engine::World world;
        Engine::AddEngineSystems(world);
        constexpr int kPerSide = 15;
        // Ten blows of kDamage use up these hit points (20 / 2), against 30 in FightBench, so
        // deaths can add their sound to the mix.
        constexpr float kHp = 20.0f;
        constexpr float kDamage = 2.0f;
        for (int i = 0; i < kPerSide; ++i) {
            // Four to a row, rows three units apart, each enemy offset by half a unit in x and 1.5
            // in z: i = 5 puts the player's fighter at (1, 3) and the enemy at (1.5, 4.5). Fifteen
            // a side make three full rows and one of three.
            const auto x = static_cast<float>(i % 4);
            const float z = static_cast<float>(i / 4) * 3.0f;
            Bench::AddFighter<Core::Gameplay::PlayerAttack>(world, x, z).SetPlayerParams(kHp, kDamage);
            Bench::AddFighter<Core::Gameplay::EnemyAttack>(world, x + 0.5f, z + 1.5f).SetEnemyParams(kHp, kDamage);
        }
        world.Frame(kFrame);
        for (auto* f : world.FindObjectsOfType<Core::Gameplay::PlayerAttack>()) {
            f->StartAttck();
        }
        for (auto* f : world.FindObjectsOfType<Core::Gameplay::EnemyAttack>()) {
            f->StartAttck();
        }
        std::size_t voices = 0;
        for (auto _ : state) {
            world.Frame(kFrame);  // posts the fight's sounds; not the audio's cost, so not timed
            const auto start = std::chrono::steady_clock::now();
            audio.Advance(kFrame);
            // Asks for one frame's worth of samples, matching the time just advanced; the mix
            // happens inside this call, so it must stay between the two clock readings.
            benchmark::DoNotOptimize(output.Render(Engine::Audio::kSampleRate / 60).data());
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            // Sampled once a frame, after the clock has been read, and averaged over the frames
            // below.
            voices += audio.EffectVoices();
        }
        state.counters["sounds_played"] = sounds.played;
        state.counters["mean_effect_voices"] = static_cast<double>(voices) / static_cast<double>(state.iterations());
    }
    // The aggregator holds the address of the local `sounds`, so the subscriptions must go before
    // this function returns. The world's scope has ended by now, so its teardown still ran with
    // the handlers in place.
    Core::Events::EventAggregator::ClearAllForTests();
    Engine::Log::SetLevel(level);
}

}  // namespace

BENCHMARK(BM_SynthesizeEveryRecipe)->Unit(benchmark::kMillisecond);
// Fixed at 600 frames, ten seconds of fight, because the load changes as the fight goes on and
// runs of different length would not compare. UseManualTime makes the report use the times set in
// the loop.
BENCHMARK(BM_MixFightFrame)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
