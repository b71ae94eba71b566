/*
 * Renders a recipe by walking the tone sample by sample: a phase accumulator drives the waveform,
 * noise may be blended in, and an envelope shapes the loudness. The sound overload mixes one tone,
 * or a run of notes, into a buffer sized up front. The music overload renders each track's pitches
 * once and adds the copies into a loop whose end wraps onto its start. Both sum freely past full
 * scale and scale the finished mix down once at the end.
 */
#include "platform/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

namespace Engine::Audio {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Loud enough to be heard, with room left so that overlapping notes do not reach full scale.
constexpr float kPeakCeiling = 0.98f;

// xorshift32: cheap, and independent of the game's generator.
class NoiseSource {
public:
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    // Must not be zero: xorshift maps zero to itself, and the noise would freeze at -1.
    uint32_t _state = 0x9e3779b9u;
};

// Gain at `t` seconds, found by subtracting each finished stage from `t`. A stage of zero length
// fails its `<` test, so its division never runs. With decay 0.2 and sustain 0.5, 0.1 s into the
// decay gives 1 - 0.5 * 0.5 = 0.75.
float Envelope(const SoundRecipe& recipe, float hold, float t) {
    if (t < recipe.attack) {
        return t / recipe.attack;
    }
    t -= recipe.attack;
    if (t < recipe.decay) {
        return 1.0f - (1.0f - recipe.sustain) * (t / recipe.decay);
    }
    t -= recipe.decay;
    if (t < hold) {
        return recipe.sustain;
    }
    t -= hold;
    if (t < recipe.release) {
        return recipe.sustain * (1.0f - t / recipe.release);
    }
    return 0.0f;
}

// Expects `phase` in [0, 1). The triangle starts at its peak: phase 0 gives 1, 0.25 gives 0 and
// 0.5 gives -1.
float Oscillator(Wave wave, float phase, float duty, float heldNoise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square:
            return phase < duty ? 1.0f : -1.0f;
        case Wave::Triangle:
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Noise:
            return heldNoise;
    }
    return 0.0f;
}

// One tone of the recipe, `semitones` above its frequency, sustaining for `hold` seconds; added
// into `out` from `offset`, wrapping round its end when `wrap` is set.
void AddTone(const SoundRecipe& recipe, float semitones, float hold, float gain, int sampleRate,
             std::vector<float>& out, std::size_t offset, bool wrap) {
    const float seconds = recipe.attack + recipe.decay + hold + recipe.release;
    const auto count = static_cast<std::size_t>(std::ceil(seconds * static_cast<float>(sampleRate)));
    const float rate = static_cast<float>(sampleRate);
    NoiseSource noise;
    float phase = 0.0f;
    float heldNoise = noise.Next();
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = offset + i;
        if (at >= out.size()) {
            if (!wrap || out.empty()) {
                break;
            }
            at %= out.size();
        }
        const float t = static_cast<float>(i) / rate;
        // The slide grows linearly to its full semitones at the tone's end. A tone of zero seconds
        // has a zero `count`, so this division is not reached.
        float pitch = semitones + recipe.slide * (t / seconds);
        if (recipe.vibratoDepth > 0.0f) {
            pitch += recipe.vibratoDepth * std::sin(kTwoPi * recipe.vibratoRate * t);
        }
        const float frequency = recipe.frequency * std::exp2(pitch / 12.0f);
        // Phase is accumulated rather than computed from `t`, so a pitch changing under slide or
        // vibrato bends the wave without a jump.
        phase += frequency / rate;
        if (phase >= 1.0f) {
            phase -= std::floor(phase);
            heldNoise = noise.Next();  // noise as a wave: a new level every period
        }
        float sample = Oscillator(recipe.wave, phase, recipe.duty, heldNoise);
        if (recipe.noise > 0.0f) {
            sample = (1.0f - recipe.noise) * sample + recipe.noise * noise.Next();
        }
        out[at] += gain * recipe.volume * Envelope(recipe, hold, t) * sample;
    }
}

void LimitPeak(std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    if (peak > kPeakCeiling) {
        const float scale = kPeakCeiling / peak;
        for (float& s : samples) {
            s *= scale;
        }
    }
}

// Rounds up so a partial sample still gets a place: 0.25 s at 22050 Hz is 5512.5, giving 5513.
// Negative lengths count as zero.
std::size_t SampleCount(float seconds, int sampleRate) {
    return static_cast<std::size_t>(std::ceil(std::max(seconds, 0.0f) * static_cast<float>(sampleRate)));
}

}  // namespace

std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate) {
    std::vector<float> samples(SampleCount(recipe.Seconds(), sampleRate), 0.0f);
    if (recipe.notes.empty()) {
        AddTone(recipe, 0.0f, recipe.hold, 1.0f, sampleRate, samples, 0, false);
    } else {
        // Puts the start of the release where the next note begins: length 0.2, attack 0.01 and
        // decay 0.04 leave a hold of 0.15. The release then overlaps that next note.
        const float noteHold = std::max(0.0f, recipe.noteLength - recipe.attack - recipe.decay);
        for (std::size_t n = 0; n < recipe.notes.size(); ++n) {
            // Computed from the note's index, so rounding does not add up over a long run.
            const std::size_t offset = SampleCount(static_cast<float>(n) * recipe.noteLength, sampleRate);
            AddTone(recipe, recipe.notes[n], noteHold, 1.0f, sampleRate, samples, offset, false);
        }
    }
    LimitPeak(samples);
    return samples;
}

std::vector<float> Synthesize(const MusicRecipe& music, int sampleRate) {
    const std::size_t steps = music.LoopSteps();
    const std::size_t stepSamples = SampleCount(music.StepSeconds(), sampleRate);
    std::vector<float> loop(steps * stepSamples, 0.0f);
    // Also keeps the `% loop.size()` below from dividing by zero.
    if (loop.empty()) {
        return loop;
    }
    for (const MusicTrack& track : music.tracks) {
        if (track.instrument == nullptr || track.steps.empty()) {
            continue;
        }
        // One rendering per pitch the track uses, copied into every step that plays it.
        std::map<float, std::vector<float>> notes;
        for (std::size_t s = 0; s < steps; ++s) {
            // A shorter track repeats: 4 steps in a 16-step loop play four times. An empty step is
            // a rest.
            const std::optional<float>& step = track.steps[s % track.steps.size()];
            if (!step) {
                continue;
            }
            auto found = notes.find(*step);
            if (found == notes.end()) {
                const SoundRecipe& instrument = *track.instrument;
                std::vector<float> note(SampleCount(instrument.Seconds(), sampleRate), 0.0f);
                AddTone(instrument, *step, instrument.hold, 1.0f, sampleRate, note, 0, false);
                found = notes.emplace(*step, std::move(note)).first;
            }
            const std::vector<float>& note = found->second;
            for (std::size_t i = 0; i < note.size(); ++i) {
                // A tail past the end lands on the start: with 4 steps of 100 samples, a
                // 150-sample note at step 3 starts at 300, and its sample 100 goes to index 0.
                loop[(s * stepSamples + i) % loop.size()] += track.volume * note[i];
            }
        }
    }
    LimitPeak(loop);
    return loop;
}

}  // namespace Engine::Audio
