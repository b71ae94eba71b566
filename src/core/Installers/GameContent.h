#pragma once
// Every component and asset type the game's content may name, with the content rules. The game
// and `squad check-content` both register through this one function, so they read content alike.

namespace Engine {
class ContentRegistry;
}

namespace Core {

void RegisterGameContent(Engine::ContentRegistry& registry);

}  // namespace Core
