#pragma once
// The level orchestrator. At every level it destroys the previous level instance, instantiates
// the template for the current level number (with injection), wires the battle trigger to the
// arena's player cells, lets the arena fill its cells, spawns the runner and points the camera at
// it. During the level it reacts to events: the battle trigger stops the runner and opens the
// arena phase, the fight start locks the arena, the fight end records the outcome the finish
// state reads, and the leftover and add-soldier events keep the free-soldier badge and the shown
// price in step.
//
// A plain object built once by the DI container and shared under the identifier
// "LevelController". It owns nothing but its subscriptions and actions; the level instance
// belongs to the scene (it is destroyed here), the services to the container. Scene objects are
// observed through weak handles. Nothing here runs per frame.

#include <cstdint>
#include <utility>

#include "core/Events/GameEvents.h"
#include "level/IEnemyFloor.h"
#include "level/ILevelController.h"
#include "level/ResourceHolder.h"
#include "platform/di/DiDependencies.h"
#include "platform/scene/Action.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Engine {
class DiContainer;
}

namespace Core::PlayerModule {
class ILevelProgression;
class IPlayer;
class IWallet;
}  // namespace Core::PlayerModule

namespace Core::Gameplay {
class BattleArenaController;
class CameraFollow;
class PlayerInputSystem;
}  // namespace Core::Gameplay

namespace Core::Level {

class LevelData;
class LevelMap;

class LevelController final : public ILevelController {
public:
    static constexpr const char* Identifier = "LevelController";
    // The add-soldier price shown while free soldiers remain.
    static constexpr int32_t AmmontAddNewFreeSolder = 0;

    using Dependencies =
        Engine::Deps<PlayerModule::ILevelProgression, Resourses::ResourceHolder, IEnemyFloor, Gameplay::CameraFollow,
                     PlayerModule::IWallet, PlayerModule::IPlayer, Engine::DiContainer>;

    LevelController(PlayerModule::ILevelProgression& progression, Resourses::ResourceHolder& resource,
                    const IEnemyFloor& enemyFloor, Gameplay::CameraFollow& cameraFollow, PlayerModule::IWallet& wallet,
                    PlayerModule::IPlayer& player, Engine::DiContainer& container);
    ~LevelController() override;
    LevelController(const LevelController&) = delete;
    LevelController& operator=(const LevelController&) = delete;

    // The template for level n: repeating beyond MaxBeginningLevel, else by number, wrapping
    // round the beginning levels. Empty when the content offers none.
    static Resourses::ResourceHolder::LevelTemplate ChooseLevel(const Resourses::ResourceHolder& resource,
                                                                int32_t levelNumber);

    // Show (true) or hide (false) the fight button, the add-soldier button, the free-soldier badge.
    Engine::Action<bool> FithigButtonActiv;
    Engine::Action<bool> AddButtonActiv;
    Engine::Action<bool> CountFreeSolderInLevelActiv;

    // Subscribes the five event handlers, after whatever the new level subscribed. A second
    // call before OnGameStateExit resubscribes rather than doubling them.
    void OnPrepareStateEnter() override;
    void OnPrepareStateExit() override {}
    void OnLobbyStateEnter() override {}
    void OnLobbyStateExit() override {}
    void OnGameStateEnter() override { _playerIsMoving = true; }
    void OnGameStateExit() override;
    void OnFinishStateEnter() override {}
    void OnFinishStateExit() override {}

    // Destroys the live level and builds the one for the current level number. Content that
    // offers no template is an error: logged, then raised as std::runtime_error.
    void PrepareNextLevel();

    const Resourses::ResourceHolder& ResourceHolder() const { return _resourceHolder; }
    bool PlayerIsMoving() const { return _playerIsMoving; }
    // The squad has reached this level's arena (until the next level is made).
    bool ReachedArena() const { return _reachedArena; }
    void SetPlayerIsMoving(bool moving) { _playerIsMoving = moving; }
    // Invoked when the squad enters the arena phase.
    Engine::Action<>& ChangeLevelType() { return _changeLevelType; }
    void SetChangeLevelType(Engine::Action<> action) { _changeLevelType = std::move(action); }
    Gameplay::BattleArenaController* BattleController() const { return _arenaController.Get(); }
    bool StatusWinBattelResul() const { return _statusWinBattelResul; }
    PlayerModule::IWallet& Wallet() const { return _wallet; }

    // How far the runner has come along the track, 0 at its spawn point to 1 at the battle
    // trigger (1 from the moment the squad reaches it); 0 before the first level.
    float TrackProgress() const;

    // The live level instance's root and its runner; none before the first level.
    Engine::GameObject* LevelInstance() const;
    Engine::GameObject* Runner() const;
    Gameplay::PlayerInputSystem* PlayerInput() const { return _playerInputSystem.Get(); }

private:
    void PrepareLevel();
    void PreparePlayer();
    // Turns the merge input on, if the arena phase is still waiting for it.
    void EnableMergeInput();
    void Subscribe();
    void Unsubscribe();

    void OnPlayerTrigerHandler(const void* sender, const Events::PlayerTriggerEvent& eventData);
    void OnStartFightHandler(const void* sender, const Events::StartFightEvent& eventData);
    void OnFinishFightHandler(const void* sender, const Events::FinishFightEvent& eventData);
    void OnAddSolderInCellEHandel(const void* sender, const Events::AddSolderInCellEvent& eventData);
    void OnBalanceBySquadToFillTheCellsHandler(const void* sender,
                                               const Events::BalanceBySquadToFillTheCellsEvents& eventData);
    // Free soldiers are waiting: the badge shows and the button's price reads 0.
    void ShowFreeSoldiersLeft();

    Engine::Ref<LevelData> _levelData;
    Engine::Ref<LevelMap> _levelMap;
    Engine::TemplateOf<Resourses::PlayerData> _playerData;
    Resourses::ResourceHolder& _resourceHolder;
    const IEnemyFloor& _enemyFloor;
    Engine::Ref<Gameplay::CameraFollow> _cameraFollow;
    PlayerModule::ILevelProgression& _levelProgression;
    PlayerModule::IPlayer& _player;
    PlayerModule::IWallet& _wallet;
    bool _playerIsMoving = false;
    Engine::DiContainer& _container;
    Engine::Action<> _changeLevelType;
    Engine::Ref<Gameplay::PlayerInputSystem> _playerInputSystem;
    Engine::Ref<Gameplay::BattleArenaController> _arenaController;
    bool _statusWinBattelResul = false;
    bool _subscribed = false;
    bool _mergeInputAwaited = false;  // from the battle trigger until the arena view or the fight
    bool _reachedArena = false;
    float _trackStartZ = 0.0f;  // the runner's spawn, in world z
};

}  // namespace Core::Level
