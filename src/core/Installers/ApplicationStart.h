#pragma once
// The entry component of the game scene. On creation it sets the frame-rate policy (60 fps,
// vertical sync off), takes the DI container from the service locator and publishes the game
// configuration and the joystick there; on start it builds the application state machine and
// switches it to loading, which runs on into the first lobby. Every StorageEvent, and the
// application's pause and quit, save the player's data.
// Without a container the game cannot start: one error line, and the world is asked to quit
// with a non-zero exit code. A save the store refuses is one error line (the player's
// ProgressSaveEvent shows the notice); when the last save before quitting failed, the run exits
// with ExitCodeSaveFailed.

#include "core/Events/GameEvents.h"
#include "core/States/ApplicationStates.h"
#include "core/States/IStateMachine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Engine {
class DiContainer;
}
namespace Configuration {
class GameConfiguration;
}
namespace Core::UI {
class JoystickDetector;
}

namespace Core {

class ApplicationStart final : public Engine::Component {
public:
    static constexpr int TargetFrameRate = 60;
    static constexpr int ExitCodeWithoutContainer = 3;
    static constexpr int ExitCodeSaveFailed = 4;

    template <class V>
    void Authored(V& v);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void PrepareStateMachine();
    void OnStorageEventDataHandler(const void* sender, const Events::StorageEvent& eventData);

    Configuration::GameConfiguration* _gameConfiguration = nullptr;
    Engine::Ref<UI::JoystickDetector> _joystickDetector;
    // Owned by the composition root; observed here for the whole run.
    Engine::DiContainer* _container = nullptr;
    States::IStateMachine<States::ApplicationStates>* _stateMachine = nullptr;
    bool _subscribed = false;
    bool _registered = false;
    bool _lastSaveFailed = false;
};

}  // namespace Core
