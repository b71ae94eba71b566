#pragma once
// Measures of rendered samples for the audio tests: loudness, peak and zero crossings.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace TestSupport {

inline double Rms(const std::vector<float>& samples) {
    if (samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const float s : samples) {
        sum += double{s} * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

// Sign changes from `begin` to `end` (indices into the samples), every `stride`-th sample.
inline int ZeroCrossings(const std::vector<float>& samples, std::size_t begin, std::size_t end,
                         std::size_t stride = 1) {
    int crossings = 0;
    for (std::size_t i = begin + stride; i < end && i < samples.size(); i += stride) {
        if ((samples[i - stride] < 0.0f) != (samples[i] < 0.0f)) {
            ++crossings;
        }
    }
    return crossings;
}

// A level any sound of the game's is far above, and rounding noise far below.
inline constexpr double kSilence = 1e-4;

}  // namespace TestSupport
