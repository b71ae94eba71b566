#pragma once
// What a scenario script sees of the running game: the dump, read from the live objects at the
// moment it is asked for (never from a copy), where a UI element is on screen, and where the
// points it names are ("cell.I": player cell I's centre, "enemyCell.I": enemy cell I's, "chest.I":
// the chest of a soldier standing in player cell I); and an autopilot, the bot steering the runner
// for scripts whose steering timing is not what they test. Observes the scene's container and
// world; owns the autopilot.

#include <memory>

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
    bool SetAutopilot(bool on) override;
    void BeforeFrame(double seconds) override;

    ~GameScenarioHost() override;
    GameScenarioHost(const GameScenarioHost&) = delete;
    GameScenarioHost& operator=(const GameScenarioHost&) = delete;

    // The autopilot's jitter is seeded the same in every run, so a script repeats exactly.
    static constexpr uint64_t kAutopilotSeed = 1;

private:
    std::optional<glm::vec2> CellPoint(bool enemy, std::size_t index, float height);
    // The dump's members in their order, each read on its own from the live objects.
    struct Member {
        const char* name;
        nlohmann::ordered_json (*read)(const GameScenarioHost& host);
    };
    static const std::vector<Member>& Members();
    Level::LevelController& Levels() const;
    PlayerModule::ILevelProgression& Progression() const;
    struct Autopilot;

    Engine::World& _world;
    Engine::DiContainer& _container;
    std::unique_ptr<Autopilot> _autopilot;
    bool _autopilotOn = false;
};

}  // namespace Core
