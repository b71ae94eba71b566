#include "audio/AudioContent.h"

#include "audio/GameSounds.h"
#include "platform/content/ContentRegistry.h"

namespace Core::Audio {

void RegisterAudioContent(Engine::ContentRegistry& registry) {
    registry.RegisterComponent<GameSounds>("GameSounds");
}

}  // namespace Core::Audio
