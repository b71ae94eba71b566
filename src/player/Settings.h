#pragma once
// The settings as plain values, all off at construction.

#include "player/ISettings.h"

namespace Core::PlayerModule {

class Settings final : public ISettings {
public:
    bool SoundFXOn() const override { return _soundFXOn; }
    bool MusicOn() const override { return _musicOn; }
    bool VibroOn() const override { return _vibroOn; }
    void SetSound(bool isOn) override { _soundFXOn = isOn; }
    void SetMusic(bool isOn) override { _musicOn = isOn; }
    void SetVibro(bool isOn) override { _vibroOn = isOn; }

private:
    bool _soundFXOn = false;
    bool _musicOn = false;
    bool _vibroOn = false;
};

}  // namespace Core::PlayerModule
