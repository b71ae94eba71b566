#include "level/LevelController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "arena/BattleArenaController.h"
#include "arena/PlayerInputSystem.h"
#include "core/Events/EventAggregator.h"
#include "level/ArenaView.h"
#include "level/CameraFollow.h"
#include "level/LevelData.h"
#include "level/LevelMap.h"
#include "level/PlayerMovement.h"
#include "level/PlayerSpawner.h"
#include "level/TrackVariation.h"
#include "level/TrigerObgject.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/World.h"
#include "player/ILevelProgression.h"
#include "player/IPlayer.h"

namespace Core::Level {

using Events::EventAggregator;

namespace {

// Far past a full squad of the strongest grade with every upgrade, and no overflow on a strange
// content file.
constexpr int32_t kMostEnemyStrength = 10'000'000;

}  // namespace

LevelController::LevelController(PlayerModule::ILevelProgression& progression, Resourses::ResourceHolder& resource,
                                 const IEnemyFloor& enemyFloor, Gameplay::CameraFollow& cameraFollow,
                                 PlayerModule::IWallet& wallet, PlayerModule::IPlayer& player,
                                 Engine::DiContainer& container)
    : _resourceHolder(resource),
      _enemyFloor(enemyFloor),
      _cameraFollow(&cameraFollow),
      _levelProgression(progression),
      _player(player),
      _wallet(wallet),
      _container(container) {}

LevelController::~LevelController() {
    Unsubscribe();
}

Resourses::ResourceHolder::LevelTemplate LevelController::ChooseLevel(const Resourses::ResourceHolder& resource,
                                                                      int32_t levelNumber) {
    const int32_t count = static_cast<int32_t>(resource.Levels().size());
    if (count == 0 && levelNumber <= resource.MaxBeginningLevel()) {
        return {};
    }
    if (levelNumber > resource.MaxBeginningLevel()) {
        return resource.GetRepeatingLevel(levelNumber);
    }
    if (levelNumber <= count) {
        return resource.GetLevel(levelNumber);
    }
    const int32_t rest = levelNumber % count;
    return resource.GetLevel(rest == 0 ? count : rest);
}

Engine::GameObject* LevelController::LevelInstance() const {
    const LevelData* level = _levelData.Get();
    return level != nullptr ? &level->gameObject() : nullptr;
}

Engine::GameObject* LevelController::Runner() const {
    const LevelData* level = _levelData.Get();
    const PlayerSpawner* spawner = level != nullptr ? level->PlayewSpawner() : nullptr;
    return spawner != nullptr ? spawner->Player() : nullptr;
}

float LevelController::TrackProgress() const {
    if (_reachedArena) {
        return 1.0f;
    }
    const Engine::GameObject* runner = Runner();
    const LevelMap* map = _levelMap.Get();
    const Gameplay::TrigerObgject* trigger = map != nullptr ? map->TrigerObgjectBattelArena() : nullptr;
    if (runner == nullptr || trigger == nullptr) {
        return 0.0f;
    }
    const float length = trigger->transform().position().z - _trackStartZ;
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    return std::clamp((runner->transform().position().z - _trackStartZ) / length, 0.0f, 1.0f);
}

void LevelController::OnPrepareStateEnter() {
    // A level prepared again without the game state in between (the fail screen's retry) must
    // not double the handlers, and they must come after the new arena's.
    Unsubscribe();
    Subscribe();
}

void LevelController::OnGameStateExit() {
    Unsubscribe();
}

void LevelController::Subscribe() {
    EventAggregator::Subscribe<Events::PlayerTriggerEvent>(this, &LevelController::OnPlayerTrigerHandler);
    EventAggregator::Subscribe<Events::StartFightEvent>(this, &LevelController::OnStartFightHandler);
    EventAggregator::Subscribe<Events::FinishFightEvent>(this, &LevelController::OnFinishFightHandler);
    EventAggregator::Subscribe<Events::AddSolderInCellEvent>(this, &LevelController::OnAddSolderInCellEHandel);
    EventAggregator::Subscribe<Events::BalanceBySquadToFillTheCellsEvents>(
        this, &LevelController::OnBalanceBySquadToFillTheCellsHandler);
    _subscribed = true;
}

void LevelController::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    EventAggregator::Unsubscribe<Events::PlayerTriggerEvent>(this, &LevelController::OnPlayerTrigerHandler);
    EventAggregator::Unsubscribe<Events::StartFightEvent>(this, &LevelController::OnStartFightHandler);
    EventAggregator::Unsubscribe<Events::FinishFightEvent>(this, &LevelController::OnFinishFightHandler);
    EventAggregator::Unsubscribe<Events::AddSolderInCellEvent>(this, &LevelController::OnAddSolderInCellEHandel);
    EventAggregator::Unsubscribe<Events::BalanceBySquadToFillTheCellsEvents>(
        this, &LevelController::OnBalanceBySquadToFillTheCellsHandler);
    _subscribed = false;
}

void LevelController::PrepareNextLevel() {
    if (Engine::GameObject* previous = LevelInstance()) {
        // At once, so that nothing of the old level hears the new level's events.
        previous->world()->DestroyImmediate(*previous);
    }
    PrepareLevel();
    PreparePlayer();
}

void LevelController::PrepareLevel() {
    const int32_t levelNumber = _levelProgression.CurrentLevel().Value();
    const Resourses::ResourceHolder::LevelTemplate chosen = ChooseLevel(_resourceHolder, levelNumber);
    if (!chosen) {
        const std::string message =
            Engine::Format("No level template for level {0}: the resource holder lists no {1}", levelNumber,
                           levelNumber > _resourceHolder.MaxBeginningLevel() ? "repeating levels" : "levels");
        Engine::Log::Error(message);
        throw std::runtime_error(message);
    }
    LevelData& level = _container.Instantiate<LevelData>(chosen);
    _levelData = &level;
    LevelMap* map = level.GetComponent<LevelMap>();
    if (map == nullptr || map->PlayerInput() == nullptr || map->BattelArena() == nullptr ||
        map->TrigerObgjectBattelArena() == nullptr) {
        throw std::logic_error("Level template " + chosen.path() +
                               " needs a LevelMap with its merge input, arena and battle trigger");
    }
    _levelMap = map;
    if (TrackVariation(_resourceHolder).Mirrored(levelNumber)) {
        TrackVariation::Mirror(level.gameObject(), map->BattelArena()->gameObject());
    }

    Gameplay::CameraFollow* rig = _cameraFollow.Get();
    Engine::Camera* camera = rig != nullptr ? rig->GetComponentInChildren<Engine::Camera>() : nullptr;
    if (camera == nullptr) {
        throw std::logic_error("The camera rig has no camera");
    }
    _playerInputSystem = map->PlayerInput();
    _playerInputSystem->InitPlayerInput(*camera);
    _playerInputSystem->SetEnabled(false);
    _mergeInputAwaited = false;
    _reachedArena = false;

    _arenaController = map->BattelArena();
    map->TrigerObgjectBattelArena()->SetCellPosition(_arenaController->PlayerCellPosition());
    if (levelNumber > _resourceHolder.MaxBeginningLevel()) {
        const int64_t brought = Gameplay::BattleArenaController::SquadStrength(_levelProgression.PlayerCommanda());
        // A level met as its own number grows its enemies to its own strength, so the first pass
        // through the authored levels can rise and fall and a bigger squad makes it easier; its
        // repeats follow the common rule.
        const int32_t own =
            level.LevelNumber() == levelNumber ? std::clamp(level.EnemyStrength(), 0, kMostEnemyStrength) : 0;
        const int64_t floor = _enemyFloor.StrengthAt(levelNumber);
        if (own > 0) {
            _arenaController->MeetEnemyStrength(std::max<int64_t>(own, floor));
        } else {
            _arenaController->StrengthenEnemies(std::max(brought * _resourceHolder.RepeatEnemyMatch() / 100, floor));
        }
    }
    _arenaController->InitCellBattelArena(_levelProgression, _player);
}

void LevelController::PreparePlayer() {
    _playerData = _resourceHolder.GetPlayer();
    PlayerSpawner* spawner = _levelData->PlayewSpawner();
    if (spawner == nullptr) {
        throw std::logic_error("The level has no PlayerSpawner");
    }
    spawner->SpawnPlayer(_resourceHolder.GetPlayerMovement(), _container);
    _trackStartZ = spawner->Player() != nullptr ? spawner->Player()->transform().position().z : 0.0f;
    if (Gameplay::CameraFollow* rig = _cameraFollow.Get()) {
        rig->SetTarget(spawner->Player()->transform());
    }
}

void LevelController::OnPlayerTrigerHandler(const void* /*sender*/, const Events::PlayerTriggerEvent& eventData) {
    const Gameplay::TrigerObgject* trigger = eventData.TrigerCollider.Get();
    if (trigger == nullptr || trigger->Trigger() != Gameplay::TypeTriger::BattelTrigger) {
        return;
    }
    _playerIsMoving = false;
    _reachedArena = true;
    // Drags start once the view has settled over the arena: while the camera flies, the cells
    // would slide under a held finger.
    _mergeInputAwaited = true;
    if (Gameplay::CameraFollow* rig = _cameraFollow.Get()) {
        // Framed now that both sides stand in their cells, what hangs over a leader included.
        if (const Gameplay::BattleArenaController* arena = _arenaController.Get()) {
            rig->FrameArena(ArenaView::FramePoints(*arena));
        }
        rig->MoveCameraPositAtBattelArena([this] { EnableMergeInput(); });
    } else {
        EnableMergeInput();
    }
    _changeLevelType.Invoke();
    FithigButtonActiv.Invoke(true);
    AddButtonActiv.Invoke(true);
    // Free soldiers kept from an earlier level make the buys free here too, even with no
    // leftovers in this one: the button says so.
    if (_levelProgression.CurrentCountFreeSoldier().Value() > 0) {
        ShowFreeSoldiersLeft();
    }
}

void LevelController::EnableMergeInput() {
    if (!_mergeInputAwaited) {
        return;
    }
    _mergeInputAwaited = false;
    if (Gameplay::PlayerInputSystem* input = _playerInputSystem.Get()) {
        input->SetEnabled(true);
    }
}

void LevelController::OnStartFightHandler(const void* /*sender*/, const Events::StartFightEvent& /*eventData*/) {
    _mergeInputAwaited = false;
    if (Gameplay::PlayerInputSystem* input = _playerInputSystem.Get()) {
        input->SetEnabled(false);
    }
    FithigButtonActiv.Invoke(false);
    AddButtonActiv.Invoke(false);
}

void LevelController::OnFinishFightHandler(const void* /*sender*/, const Events::FinishFightEvent& eventData) {
    _statusWinBattelResul = eventData.Win;
}

void LevelController::OnAddSolderInCellEHandel(const void* /*sender*/,
                                               const Events::AddSolderInCellEvent& /*eventData*/) {
    if (_levelProgression.CurrentCountFreeSoldier().Value() != 0) {
        return;
    }
    CountFreeSolderInLevelActiv.Invoke(false);
    _levelProgression.AmmontAtlevelNewSolder().SetValue(_levelProgression.CurentAmmontNewSolder().Value(), true);
}

void LevelController::OnBalanceBySquadToFillTheCellsHandler(
    const void* /*sender*/, const Events::BalanceBySquadToFillTheCellsEvents& eventData) {
    _levelProgression.CurrentCountFreeSoldier().SetValue(eventData.CountOfSoldiersLeft, true);
    ShowFreeSoldiersLeft();
    Engine::Log::Info("Balans Solder  ==  {0}", eventData.CountOfSoldiersLeft);
}

void LevelController::ShowFreeSoldiersLeft() {
    _levelProgression.AmmontAtlevelNewSolder().SetValue(AmmontAddNewFreeSolder, true);
    CountFreeSolderInLevelActiv.Invoke(true);
}

}  // namespace Core::Level
