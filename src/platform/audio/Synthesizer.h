#pragma once
// The synthesiser: renders sound recipes and music loops into mono samples in [-1, 1]. Pure
// computation with no device, so it runs the same in tests, benchmarks and every build.
// Noise comes from a generator of its own with a fixed seed: a recipe always renders to the same
// samples, and rendering draws nothing from the game's seeded random generator.
// Does not: resample, stream, or render in the background.

#include <vector>

#include "platform/audio/MusicRecipe.h"
#include "platform/audio/SoundRecipe.h"

namespace Engine::Audio {

// The rate sounds are rendered at; the output resamples where the device runs at another.
inline constexpr int kSampleRate = 44100;

std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate = kSampleRate);
// The whole loop; its last sample runs on into its first without a gap.
std::vector<float> Synthesize(const MusicRecipe& music, int sampleRate = kSampleRate);

}  // namespace Engine::Audio
