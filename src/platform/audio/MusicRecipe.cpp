#include "platform/audio/MusicRecipe.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Format.h"

namespace Engine::Audio {

std::size_t MusicRecipe::LoopSteps() const {
    std::size_t steps = 0;
    for (const MusicTrack& track : tracks) {
        steps = std::max(steps, track.steps.size());
    }
    return steps;
}

std::optional<std::string> MusicRecipe::Fault() const {
    if (!(std::isfinite(tempo) && tempo >= 30.0f && tempo <= 300.0f)) {
        return "_tempo must be between 30 and 300 beats per minute";
    }
    if (stepsPerBeat < 1 || stepsPerBeat > 16) {
        return "_stepsPerBeat must be between 1 and 16";
    }
    if (tracks.empty()) {
        return "_tracks must list at least one track";
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const MusicTrack& track = tracks[i];
        if (track.instrument == nullptr) {
            return Format("_tracks[{0}]._instrument must name a sound recipe", i);
        }
        if (track.steps.empty()) {
            return Format("_tracks[{0}]._steps must list at least one step", i);
        }
        if (!(std::isfinite(track.volume) && track.volume >= 0.0f && track.volume <= 1.0f)) {
            return Format("_tracks[{0}]._volume must be between 0 and 1", i);
        }
        for (const std::optional<float>& step : track.steps) {
            if (step && !(std::isfinite(*step) && *step >= -48.0f && *step <= 48.0f)) {
                return Format("_tracks[{0}]._steps must be between -48 and 48 semitones, or null", i);
            }
        }
    }
    if (Seconds() > kMaxSeconds) {
        return "the loop must last at most 30 seconds";
    }
    return std::nullopt;
}

}  // namespace Engine::Audio
