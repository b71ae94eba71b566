#pragma once
// The game's own content wired as the composition root wires it: the camera rig and the joystick
// of the game scene, the player's services, the soldier spawner, the resource holder and the level
// controller, in a world with the engine systems. Tests drive the level controller directly,
// the way the gameplay states do.

#include <memory>

#include "arena/CharactersHolder.h"
#include "arena/SoldiersSpawner.h"
#include "core/DISimple/ServiceLocator.h"
#include "core/Installers/GameContent.h"
#include "flow/CampaignEnemyFloor.h"
#include "level/CameraFollow.h"
#include "level/JoystickDetector.h"
#include "level/LevelController.h"
#include "level/ResourceHolder.h"
#include "platform/content/ContentLoader.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/World.h"
#include "platform/shell/EngineSystems.h"
#include "support/Frames.h"
#include "support/LevelTestSupport.h"

namespace LevelTest {

inline std::filesystem::path ShippedContentDir() {
    return SQUAD_SOURCE_CONTENT_DIR;
}

// Read once for the whole test run: loading builds every level's prototype, and nothing that a
// test instantiates changes a prototype or an asset.
inline Engine::ContentLoader& ShippedContent() {
    struct Shipped {
        Shipped() { Core::RegisterGameContent(registry); }
        Engine::ContentRegistry registry;
        Engine::ContentLoader loader{ShippedContentDir(), registry};
    };
    static Shipped shipped;
    return shipped.loader;
}

class ShippedLevel {
public:
    ShippedLevel() : loader(&ShippedContent()) {
        Engine::AddEngineSystems(world);
        rig = loader->Instantiate(world, loader->LoadTemplate("runner/CameraRig"))
                  .GetComponent<Core::Gameplay::CameraFollow>();
        joystick = loader->Instantiate(world, loader->LoadTemplate("runner/Joystick"))
                       .GetComponent<Core::UI::JoystickDetector>();
        Core::DISimple::ServiceLocator::Register<Core::UI::JoystickDetector>(joystick);
        holder = &loader->LoadAsset<Core::Resourses::ResourceHolder>("config/ResourceHolder");

        container.Bind<Core::PlayerModule::ILevelProgression>().ToInstance(services.progression);
        container.Bind<Core::PlayerModule::IWallet>().ToInstance(services.wallet);
        container.Bind<Core::PlayerModule::IPlayer>().ToInstance(services.player);
        container.Bind<Core::Resourses::ResourceHolder>().ToInstance(*holder);
        container.Bind<Core::Gameplay::CameraFollow>().ToInstance(*rig);
        container.Bind<Core::Gameplay::CharactersHolder>().ToInstance(
            loader->LoadAsset<Core::Gameplay::CharactersHolder>("config/CharactersHolder"));
        container.Bind<Core::Gameplay::ISoldierSpawner>().ToSingle<Core::Gameplay::SoldiersSpawner>();
        container.Bind<Core::Level::IEnemyFloor>().ToSingle<Core::Gameplay::CampaignEnemyFloor>();
        container.Bind<Core::Level::LevelController>().WithId(Core::Level::LevelController::Identifier).ToSingle();
        controller = &container.Resolve<Core::Level::LevelController>(Core::Level::LevelController::Identifier);
    }
    ~ShippedLevel() { world.Clear(); }

    void Frame() { TestSupport::StepFrames(world, 1); }
    void Seconds(float seconds) { TestSupport::StepSeconds(world, seconds); }
    Engine::InputState& Input() { return *world.System<Engine::InputState>(); }

    // The world comes first: everything below lives in it or observes it.
    Engine::World world;
    Engine::ContentLoader* loader;
    PlayerServices services;
    Core::Gameplay::CameraFollow* rig = nullptr;
    Core::UI::JoystickDetector* joystick = nullptr;
    Core::Resourses::ResourceHolder* holder = nullptr;
    Engine::DiContainer container;
    Core::Level::LevelController* controller = nullptr;
};

}  // namespace LevelTest
