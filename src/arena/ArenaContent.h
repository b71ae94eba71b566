#pragma once
// The arena and combat types that content may name (cells, the arena, the merge input, the
// fighters, health panels, projectiles, the grade table, the fight test scene), with their
// content rules.

namespace Engine {
class ContentRegistry;
}

namespace Core::Gameplay {

void RegisterArenaContent(Engine::ContentRegistry& registry);

}  // namespace Core::Gameplay
