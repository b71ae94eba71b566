#pragma once
// Sound, music and vibration switches. Not stored: every run starts with all three off.

namespace Core::PlayerModule {

class ISettings {
public:
    virtual ~ISettings() = default;
    virtual bool SoundFXOn() const = 0;
    virtual bool MusicOn() const = 0;
    virtual bool VibroOn() const = 0;
    virtual void SetSound(bool isOn) = 0;
    virtual void SetMusic(bool isOn) = 0;
    virtual void SetVibro(bool isOn) = 0;
};

}  // namespace Core::PlayerModule
