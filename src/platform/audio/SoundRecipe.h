#pragma once
// A sound as a designer writes it: one wave through an envelope, with an optional pitch slide,
// vibrato, noise and a run of notes (for jingles). The synthesiser (Synthesizer.h) renders it to
// samples once; the audio service plays those. Read from content/audio/*.json like any asset:
//
//     {"asset": "SoundRecipe", "fields": {"_wave": "Square", "_frequency": 660, "_slide": 12,
//      "_attack": 0.005, "_decay": 0.05, "_sustain": 0.4, "_hold": 0.04, "_release": 0.08}}
//
// Every field has a default, so a file states only what differs. Fault() names the first value
// out of range; the content registry turns it into an error at the file's place.
// Does not: sample files, filters, stereo or effects beyond these.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Asset.h"

namespace Engine::Audio {

enum class Wave { Sine = 0, Square = 1, Triangle = 2, Saw = 3, Noise = 4 };

std::string_view EnumName(Wave wave);

class SoundRecipe final : public Asset {
public:
    static constexpr float kMaxSeconds = 10.0f;
    static constexpr int kMaxVoicesLimit = 16;

    template <class V>
    void Authored(V& v) {
        v("_wave", wave);
        v("_frequency", frequency);
        v("_slide", slide);
        v("_vibratoDepth", vibratoDepth);
        v("_vibratoRate", vibratoRate);
        v("_duty", duty);
        v("_noise", noise);
        v("_attack", attack);
        v("_decay", decay);
        v("_sustain", sustain);
        v("_hold", hold);
        v("_release", release);
        v("_notes", notes);
        v("_noteLength", noteLength);
        v("_volume", volume);
        v("_maxVoices", maxVoices);
    }

    // The first value out of its range, or nothing.
    std::optional<std::string> Fault() const;
    // How long the rendered sound lasts, release included.
    float Seconds() const;

    Wave wave = Wave::Square;
    float frequency = 440.0f;   // Hz at the start
    float slide = 0.0f;         // semitones the pitch moves over the whole sound (negative: falls)
    float vibratoDepth = 0.0f;  // semitones
    float vibratoRate = 6.0f;   // Hz
    float duty = 0.5f;          // share of a square wave's period spent high
    float noise = 0.0f;         // 0 pure tone .. 1 pure noise
    float attack = 0.005f;      // seconds to full level
    float decay = 0.05f;        // seconds from full to the sustain level
    float sustain = 0.5f;       // level held, 0..1
    float hold = 0.05f;         // seconds at the sustain level (a note with notes holds to its end)
    float release = 0.1f;       // seconds to silence
    // Semitones above `frequency`, played one after another, each `noteLength` seconds long
    // with its own envelope. Empty: one tone.
    std::vector<float> notes;
    float noteLength = 0.12f;
    float volume = 0.5f;  // peak level, 0..1
    int maxVoices = 4;    // copies that may sound at once; a new one stops the oldest
};

}  // namespace Engine::Audio
