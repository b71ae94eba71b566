#include "flow/TutorController.h"

#include "arena/BattleArenaController.h"
#include "arena/Cell.h"
#include "core/Events/EventAggregator.h"
#include "level/LevelController.h"
#include "platform/scene/Camera.h"
#include "platform/base/Log.h"
#include "player/IPlayer.h"
#include "ui/Gameplay/IGameplayScreenPresenter.h"

namespace Core::States {

using Events::EventAggregator;

TutorController::TutorController(MVP::IGameplayScreenPresenter& gameplayScreenPresenter,
                                 Level::LevelController& levelController, PlayerModule::IPlayer& player)
    : _gameplayScreenPresenter(gameplayScreenPresenter), _levelController(levelController), _player(player) {
    if (CurrentLevel() <= TUTOR_LEVEL) {
        _levelController.ChangeLevelType().Subscribe(this, &TutorController::LevelTypeChangeHandler);
        _attached = true;
    }
}

TutorController::~TutorController() {
    if (_attached) {
        _levelController.ChangeLevelType().Unsubscribe(this, &TutorController::LevelTypeChangeHandler);
    }
    StopListeningForAddSoldier();
    StopListeningForMerge();
    StopListeningForSelection();
}

int32_t TutorController::CurrentLevel() const {
    return _player.LevelProgression().CurrentLevel().Value();
}

void TutorController::LevelTypeChangeHandler() {
    if (CurrentLevel() != TUTOR_LEVEL) {
        return;
    }
    _gameplayScreenPresenter.ShowAddSoldierTutor();
    ListenForAddSoldier();
}

void TutorController::AddSoldierHandler(const void*, const Events::AddSolderInCellEvent&) {
    MergeTutorSetup(_mergeCounter);
    ListenForMerge();
}

void TutorController::MergeTutorSetup(int32_t stepCounter) {
    Gameplay::BattleArenaController* arena = _levelController.BattleController();
    if (stepCounter == 0) {
        if (arena == nullptr) {
            Engine::Log::Error("TutorController: no arena in the current level");
            return;
        }
        if (Engine::Transform* cell = arena->GetZeroCell()) {
            GettingCellCallback(*cell);
        }
        arena->ToggleColliders(0);
        ListenForSelection();
    } else if (stepCounter == 1) {
        StopListeningForMerge();
        StopListeningForAddSoldier();
        _gameplayScreenPresenter.StopTutor();
        if (_attached) {
            _levelController.ChangeLevelType().Unsubscribe(this, &TutorController::LevelTypeChangeHandler);
            _attached = false;
        }
        if (arena != nullptr) {
            arena->EnableAllCollider();
        }
    }
}

void TutorController::GettingCellCallback(Engine::Transform& cell) {
    Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) {
        Engine::Log::Error("TutorController: no main camera to place the merge hint");
        return;
    }
    _gameplayScreenPresenter.ShowMergeTutor(camera->WorldToViewportPoint(cell.position()));
}

void TutorController::HandleCharacterSelection(const void*, const Events::SelectCharacter&) {
    if (_mergeCounter != 0) {
        return;
    }
    if (Gameplay::BattleArenaController* arena = _levelController.BattleController()) {
        arena->ToggleColliders(1);
        // Cell 0 stays usable too, so a drop that does not merge can be tried again.
        const auto& cells = arena->PlayerCellPosition();
        if (!cells.empty() && cells.front()) {
            cells.front()->ToggleCollider(true);
        }
    }
    StopListeningForSelection();
}

void TutorController::MergeHandler(const void*, const Events::UpgradeSolderInCellEvent&) {
    ++_mergeCounter;
    MergeTutorSetup(_mergeCounter);
}

void TutorController::ListenForAddSoldier() {
    if (!_listeningAdd) {
        EventAggregator::Subscribe<Events::AddSolderInCellEvent>(this, &TutorController::AddSoldierHandler);
        _listeningAdd = true;
    }
}

void TutorController::StopListeningForAddSoldier() {
    if (_listeningAdd) {
        EventAggregator::Unsubscribe<Events::AddSolderInCellEvent>(this, &TutorController::AddSoldierHandler);
        _listeningAdd = false;
    }
}

void TutorController::ListenForMerge() {
    if (!_listeningMerge) {
        EventAggregator::Subscribe<Events::UpgradeSolderInCellEvent>(this, &TutorController::MergeHandler);
        _listeningMerge = true;
    }
}

void TutorController::StopListeningForMerge() {
    if (_listeningMerge) {
        EventAggregator::Unsubscribe<Events::UpgradeSolderInCellEvent>(this, &TutorController::MergeHandler);
        _listeningMerge = false;
    }
}

void TutorController::ListenForSelection() {
    if (!_listeningSelection) {
        EventAggregator::Subscribe<Events::SelectCharacter>(this, &TutorController::HandleCharacterSelection);
        _listeningSelection = true;
    }
}

void TutorController::StopListeningForSelection() {
    if (_listeningSelection) {
        EventAggregator::Unsubscribe<Events::SelectCharacter>(this, &TutorController::HandleCharacterSelection);
        _listeningSelection = false;
    }
}

}  // namespace Core::States
