#pragma once
// A music loop as a designer writes it: a tempo and a few tracks, each an instrument (a sound
// recipe) playing a row of steps. The synthesiser renders the whole loop once; the audio service
// plays it looped on the music bus.
//
//     {"asset": "MusicRecipe", "fields": {"_tempo": 112, "_stepsPerBeat": 2, "_tracks": [
//       {"_instrument": {"asset": "audio/music/Bass"}, "_steps": [0, null, 7, null, 5, null, 3, null]}]}}
//
// A step is semitones above the instrument's frequency, or null for a rest. The loop is as long
// as the longest track; a shorter track repeats to fill it. Notes that ring past the loop's end
// wrap round to its start, so the loop joins without a click.
// Does not: change tempo, bend notes, hold a note across steps other than by its own envelope, or
// play an instrument's own run of notes (each step is one tone).

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SoundRecipe.h"
#include "platform/scene/Asset.h"

namespace Engine::Audio {

struct MusicTrack {
    template <class V>
    void Authored(V& v) {
        v("_instrument", instrument);
        v("_steps", steps);
        v("_volume", volume);
    }

    const SoundRecipe* instrument = nullptr;
    std::vector<std::optional<float>> steps;
    float volume = 1.0f;
};

class MusicRecipe final : public Asset {
public:
    static constexpr float kMaxSeconds = 30.0f;

    template <class V>
    void Authored(V& v) {
        v("_tempo", tempo);
        v("_stepsPerBeat", stepsPerBeat);
        v("_tracks", tracks);
    }

    std::optional<std::string> Fault() const;
    float StepSeconds() const { return 60.0f / tempo / static_cast<float>(stepsPerBeat); }
    std::size_t LoopSteps() const;
    float Seconds() const { return StepSeconds() * static_cast<float>(LoopSteps()); }

    float tempo = 120.0f;  // beats per minute
    int stepsPerBeat = 4;
    std::vector<MusicTrack> tracks;
};

}  // namespace Engine::Audio
