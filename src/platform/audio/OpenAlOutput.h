#pragma once
// The audio output over OpenAL: one device with one context, a fixed set of sources as voices,
// and the buffers uploaded to it. The same API serves the desktop (OpenAL Soft) and the web
// (emscripten's OpenAL over Web Audio). Owns the device, the context, every source and every
// buffer, and frees them all when destroyed. Only this file pair touches OpenAL.
//
// A loopback output (OpenAL Soft's ALC_SOFT_loopback) has no sound card behind it: Render pulls
// the mixed output into memory, which is how tests listen to the game.
// Does not: position sounds in space, stream, or record.

#include <memory>
#include <vector>

#include "platform/audio/IAudioOutput.h"
#include "platform/audio/Synthesizer.h"

namespace Engine::Audio {

class AudioService;

// Plays `audio` through the system's default device, unless it has an output already; without a
// device it stays silent. The desktop calls this at start-up; the web shell calls it from its
// first pointer press, since browsers let a page make sound only after a gesture.
void StartDefaultOutput(AudioService& audio);

class OpenAlOutput final : public IAudioOutput {
public:
    static constexpr int kVoices = 32;

    // The system's default device, or nullptr when there is none (one info line says so).
    static std::unique_ptr<OpenAlOutput> OpenDefault();
    // A device that plays into memory at `sampleRate`, in stereo floats; nullptr where the
    // library cannot (the web build, or an OpenAL without the extension).
    static std::unique_ptr<OpenAlOutput> OpenLoopback(int sampleRate = kSampleRate);

    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // Loopback only (empty otherwise): the next `frames` of the mix, left and right interleaved.
    std::vector<float> Render(int frames);

    BufferId CreateBuffer(const std::vector<float>& samples, int sampleRate) override;
    VoiceId Start(BufferId buffer, float gain, float pitch, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    int VoiceCount() const override { return kVoices; }

    struct Device;  // the OpenAL objects, kept out of this header

private:
    explicit OpenAlOutput(std::unique_ptr<Device> device);

    std::unique_ptr<Device> _device;
};

}  // namespace Engine::Audio
