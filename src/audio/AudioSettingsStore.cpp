#include "audio/AudioSettingsStore.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"

namespace Core::Audio {

namespace {
constexpr const char* kMusicOn = "MusicOn";
constexpr const char* kSoundOn = "SoundFXOn";
}  // namespace

AudioSettings AudioSettingsStore::Load(Engine::IKeyValueStore& store) {
    AudioSettings settings;
    if (!store.HasKey(Key)) {
        return settings;
    }
    const std::string text = store.GetString(Key);
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_object()) {
        Engine::Log::Warning("The stored {0} is not a JSON object; music and sound stay on", Key);
        return settings;
    }
    const auto read = [&stored](const char* name, bool& out) {
        const auto found = stored.find(name);
        if (found == stored.end() || !found->is_boolean()) {
            return false;
        }
        out = found->get<bool>();
        return true;
    };
    AudioSettings loaded;
    if (!read(kMusicOn, loaded.musicOn) || !read(kSoundOn, loaded.soundOn)) {
        Engine::Log::Warning("The stored {0} lacks {1} or {2} as true or false; music and sound stay on", Key,
                             kMusicOn, kSoundOn);
        return settings;
    }
    return loaded;
}

void AudioSettingsStore::Save(Engine::IKeyValueStore& store, const AudioSettings& settings) {
    nlohmann::ordered_json stored;
    stored[kMusicOn] = settings.musicOn;
    stored[kSoundOn] = settings.soundOn;
    store.SetString(Key, stored.dump());
}

}  // namespace Core::Audio
