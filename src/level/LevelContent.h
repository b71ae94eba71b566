#pragma once
// The level and runner types that content may name (level templates, the runner, soldier units,
// the camera rig, the resource holder, the game configuration), with their content rules.

namespace Engine {
class ContentRegistry;
}

namespace Core::Level {

void RegisterLevelContent(Engine::ContentRegistry& registry);

}  // namespace Core::Level
