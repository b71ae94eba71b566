#pragma once
// What a scenario script sees of the running game: the dump, read from the live objects at the
// moment it is asked for (never from a copy), where a UI element is on screen, and where the
// points it names are ("cell.I": player cell I). Observes the scene's container and world; owns nothing.

#include <vector>

#include "platform/shell/ScenarioRunner.h"

namespace Engine {
class DiContainer;
class World;
}  // namespace Engine

namespace Core::Level {
class LevelController;
}
namespace Core::PlayerModule {
class ILevelProgression;
}

namespace Core {

class GameScenarioHost final : public Engine::IScenarioHost {
public:
    GameScenarioHost(Engine::World& world, Engine::DiContainer& container);

    nlohmann::ordered_json Dump() override;
    std::optional<nlohmann::ordered_json> DumpMember(const std::string& name) override;
    std::optional<glm::vec2> ElementCenter(const std::string& name) override;
    std::optional<glm::vec2> NamedPoint(const std::string& name) override;

private:
    std::optional<glm::vec2> PlayerCellPoint(std::size_t index);
    // The dump's members in their order, each read on its own from the live objects.
    struct Member {
        const char* name;
        nlohmann::ordered_json (*read)(const GameScenarioHost& host);
    };
    static const std::vector<Member>& Members();
    Level::LevelController& Levels() const;
    PlayerModule::ILevelProgression& Progression() const;

    Engine::World& _world;
    Engine::DiContainer& _container;
};

}  // namespace Core
