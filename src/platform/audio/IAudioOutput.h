#pragma once
// A device the audio service plays through: buffers of mono samples and a fixed set of voices
// that play them. The service decides what plays (limits, buses, fades); an output only does
// as told. Voice handles carry a generation, so a handle to a voice that has since been reused
// for another sound reads as not playing and changes nothing.

#include <cstdint>
#include <vector>

namespace Engine::Audio {

using BufferId = uint32_t;  // 0: none
using VoiceId = uint32_t;   // 0: none

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;

    // Samples in [-1, 1]; 0 when the device refuses them.
    virtual BufferId CreateBuffer(const std::vector<float>& samples, int sampleRate) = 0;
    // Starts a free voice on the buffer; 0 when every voice is busy.
    virtual VoiceId Start(BufferId buffer, float gain, float pitch, bool loop) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Holds every voice where it is, or lets them go on.
    virtual void SetPaused(bool paused) = 0;
    virtual int VoiceCount() const = 0;
};

}  // namespace Engine::Audio
