#pragma once
// Sound, music and vibration switches. Not part of the player's save: they start off, and the
// game's sound component sets music and sound from a key of their own when it wakes.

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
