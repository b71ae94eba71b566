#pragma once
// Shared pieces of the level tests: a content folder the test writes (read with the game's own
// registry), the player's services over a memory store, and a world with the engine systems,
// a camera rig and a level controller, as the composition root wires them.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/vec3.hpp>

#include "core/Installers/GameContent.h"
#include "flow/CampaignEnemyFloor.h"
#include "level/CameraFollow.h"
#include "level/LevelController.h"
#include "level/ResourceHolder.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/InputState.h"
#include "platform/scene/World.h"
#include "platform/shell/EngineSystems.h"
#include "support/Frames.h"
#include "support/PlayerServices.h"
#include "support/TempDirectory.h"

namespace LevelTest {

inline bool Near(const glm::vec3& a, const glm::vec3& b, float epsilon = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, epsilon));
}

// Files written first, then read: the loader is made on first use and caches what it reads.
class ScratchContent {
public:
    ScratchContent() { Core::RegisterGameContent(_registry); }

    void Write(const std::string& path, const std::string& json) {
        const std::filesystem::path file = _dir.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    Engine::ContentLoader& Loader() {
        if (!_loader) {
            _loader = std::make_unique<Engine::ContentLoader>(_dir.Path(), _registry);
        }
        return *_loader;
    }

    Engine::GameObject& Instantiate(Engine::World& world, const std::string& path,
                                    const Engine::ContentLoader::BeforeWake& beforeWake = {}) {
        return Loader().Instantiate(world, Loader().LoadTemplate(path), nullptr, beforeWake);
    }

    const std::filesystem::path& Dir() const { return _dir.Path(); }

private:
    TestSupport::TempDirectory _dir;
    Engine::ContentRegistry _registry;
    std::unique_ptr<Engine::ContentLoader> _loader;
};

using TestSupport::PlayerServices;

// A camera rig as the game scene has one: the rig with its camera as a child.
inline constexpr const char* kCameraRig = R"({
  "name": "CameraRig",
  "components": [{"type": "CameraFollow", "fields": {"_camera": {"object": "Camera"}}}],
  "children": [{"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]
})";

// A world with input, physics and tweens, a clean event bus and locator, a camera rig and a level
// controller built by the container from the given resource holder.
class LevelWorld {
public:
    explicit LevelWorld(ScratchContent& content, Core::Resourses::ResourceHolder& holder) {
        Engine::AddEngineSystems(world);
        content.Write("test/CameraRig.json", kCameraRig);
        rig = content.Instantiate(world, "test/CameraRig").GetComponent<Core::Gameplay::CameraFollow>();
        container.Bind<Core::PlayerModule::ILevelProgression>().ToInstance(services.progression);
        container.Bind<Core::PlayerModule::IWallet>().ToInstance(services.wallet);
        container.Bind<Core::PlayerModule::IPlayer>().ToInstance(services.player);
        container.Bind<Core::Resourses::ResourceHolder>().ToInstance(holder);
        container.Bind<Core::Gameplay::CameraFollow>().ToInstance(*rig);
        container.Bind<Core::Level::IEnemyFloor>().ToSingle<Core::Gameplay::CampaignEnemyFloor>();
        container.Bind<Core::Level::LevelController>().WithId(Core::Level::LevelController::Identifier).ToSingle();
        controller = &container.Resolve<Core::Level::LevelController>(Core::Level::LevelController::Identifier);
    }
    ~LevelWorld() { world.Clear(); }

    void Frames(int count, float seconds = 1.0f / 60.0f) { TestSupport::StepFrames(world, count, seconds); }
    // Frames of 1/60 s until at least `seconds` of game time have passed.
    void Seconds(float seconds) { TestSupport::StepSeconds(world, seconds); }
    Engine::InputState& Input() { return *world.System<Engine::InputState>(); }

    Engine::World world;
    PlayerServices services;
    Core::Gameplay::CameraFollow* rig = nullptr;
    Engine::DiContainer container;
    Core::Level::LevelController* controller = nullptr;
};

// A runner template: the platform body (tagged "Player") with its movement and soldiers at the
// given local x, the first one being the first child soldier; `extraFields` go to the platform.
inline std::string RunnerJson(const std::vector<float>& soldierX, bool moveIsActiv = true,
                              const std::string& extraPlatformFields = "") {
    std::string soldiers;
    for (std::size_t i = 0; i < soldierX.size(); ++i) {
        soldiers += (i ? "," : "") + std::string(R"({"name": "S)") + std::to_string(i) +
                    R"(", "tag": "Player", "position": [)" + std::to_string(soldierX[i]) +
                    R"(, 0.5, 0], "components": [{"type": "SolderController"}, {"type": "Animator"},
                       {"type": "BoxCollider", "fields": {"_size": [0.3, 1, 0.3]}}]})";
    }
    return std::string(R"({
  "name": "Runner", "tag": "Player",
  "components": [
    {"type": "PhysicsBody"},
    {"type": "BoxCollider", "fields": {"_size": [2.4, 0.2, 1.2]}},
    {"type": "PlayerPlatformController", "fields": {"_baortRihtin": {"object": "RailRight"},
       "_bortleft": {"object": "RailLeft"})") +
           extraPlatformFields + R"(}},
    {"type": "PlayerMovement", "fields": {"_forwardSpeed": 6, "_moveIsActiv": )" +
           (moveIsActiv ? "true" : "false") + R"(, "_playerPlatformController": {"object": ""}}}
  ],
  "children": [{"name": "RailRight"}, {"name": "RailLeft"}, )" +
           soldiers + "]}";
}

}  // namespace LevelTest
