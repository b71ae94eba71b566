// Scenario scripts from a careless or hostile author: every line runs or fails with a clear
// error; nothing crashes or hangs. The world quits after a few hundred frames, which ends any
// wait early.

#include <sstream>
#include <string>

#include "fuzz/FuzzEntries.h"
#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "platform/shell/EngineSystems.h"
#include "platform/shell/ScenarioRunner.h"

namespace Fuzz {

namespace {

constexpr int64_t kFrameBudget = 300;

struct QuitAfterBudget : Engine::Component {
    void Update() override {
        if (world().time().frameCount() >= kFrameBudget) {
            world().RequestQuit();
        }
    }
};

// A small dump with the kinds of value scripts compare against, and two shown elements.
struct Host final : Engine::IScenarioHost {
    Engine::World* world = nullptr;
    nlohmann::ordered_json Dump() override {
        nlohmann::ordered_json dump;
        dump["state"] = world->time().frameCount() >= 30 ? "Lobby" : "Prepare";
        dump["frame"] = world->time().frameCount();
        dump["labels"] = {{"lobby.level", "关卡 1"}, {"lobby.coins", "100"}};
        dump["cells"] =
            nlohmann::ordered_json::array({{{"index", 0}, {"grade", "Th_Red"}}, {{"index", 1}, {"state", "Empty"}}});
        dump["shown"] = {{"lobby", true}, {"game", false}};
        return dump;
    }
    std::optional<glm::vec2> ElementCenter(const std::string& name) override {
        if (name == "FightButton" || name == "AddSoldierButton") {
            return glm::vec2(270.0f, 100.0f);
        }
        return std::nullopt;
    }
    std::optional<glm::vec2> NamedPoint(const std::string& name) override {
        if (name == "cell.0" || name == "cell.1") {
            return glm::vec2(name == "cell.0" ? 100.0f : 200.0f, 200.0f);
        }
        return std::nullopt;
    }
};

}  // namespace

int ScenarioScript(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetLevel(Engine::LogLevel::None);
    Engine::World world;
    Engine::AddEngineSystems(world);
    world.CreateGameObject("budget").AddComponent<QuitAfterBudget>();
    Host host;
    host.world = &world;
    std::ostringstream out;
    Engine::ScenarioRunner runner(world, host, out);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    runner.Run(script);
    return 0;
}

}  // namespace Fuzz
