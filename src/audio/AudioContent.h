#pragma once
// The sound's content types: the game's sound component.

namespace Engine {
class ContentRegistry;
}

namespace Core::Audio {

void RegisterAudioContent(Engine::ContentRegistry& registry);

}  // namespace Core::Audio
