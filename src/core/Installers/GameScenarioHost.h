#pragma once
// What a scenario script sees of the running game: the dump, read from the live objects at the
// moment it is asked for (never from a copy), where a UI element is on screen, and where the
// points it names are ("cell.I": player cell I). Observes the scene's container and world; owns nothing.

#include "platform/shell/ScenarioRunner.h"

namespace Engine {
class DiContainer;
class World;
}  // namespace Engine

namespace Core {

class GameScenarioHost final : public Engine::IScenarioHost {
public:
    GameScenarioHost(Engine::World& world, Engine::DiContainer& container);

    nlohmann::ordered_json Dump() override;
    std::optional<glm::vec2> ElementCenter(const std::string& name) override;
    std::optional<glm::vec2> NamedPoint(const std::string& name) override;

private:
    std::optional<glm::vec2> PlayerCellPoint(std::size_t index);

    Engine::World& _world;
    Engine::DiContainer& _container;
};

}  // namespace Core
