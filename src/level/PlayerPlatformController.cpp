#include "level/PlayerPlatformController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "arena/Cell.h"
#include "core/Events/EventAggregator.h"
#include "level/ObstecalTrigger.h"
#include "level/PlayerMovement.h"
#include "level/unit/SolderController.h"
#include "level/TrigerObgject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/base/Log.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Core::Gameplay {

namespace {

constexpr const char* kPlayerIsLive = "Player is Live +++++++++++++++++++++++++++++++++++++++++++";
constexpr const char* kPlayerIsDead = "Player is Dead -------------------------------------------";

float WorldX(const SolderController& solder) {
    return solder.transform().position().x;
}

void DropDead(PlayerPlatformController::SolderList& list) {
    std::erase_if(list, [](const Engine::Ref<SolderController>& entry) { return !entry; });
}

}  // namespace

void PlayerPlatformController::Awake() {
    _playerMovement = GetComponent<PlayerMovement>();
    // Children wake after their parent, so they do not read as active yet.
    if (SolderController* first = GetComponentInChildren<SolderController>(true)) {
        _solderMovements.emplace_back(first);
    }
    MoveCallback.Subscribe(this, &PlayerPlatformController::MoveSolder);
    Events::EventAggregator::Subscribe<Events::PlayerTriggerEvent>(this,
                                                                   &PlayerPlatformController::OnPlayerTriggerHandler);
    Events::EventAggregator::Subscribe<Events::ObstecalTriggerEvent>(
        this, &PlayerPlatformController::OnObstecalTriggerHandler);
    _boxCollider = GetComponent<Engine::BoxCollider>();
    _routineCheckCommanplayer = StartCoroutine(StartChenkComandaplayer());
}

void PlayerPlatformController::OnDestroy() {
    MoveCallback.Unsubscribe(this, &PlayerPlatformController::MoveSolder);
    Events::EventAggregator::Unsubscribe<Events::PlayerTriggerEvent>(this,
                                                                     &PlayerPlatformController::OnPlayerTriggerHandler);
    Events::EventAggregator::Unsubscribe<Events::ObstecalTriggerEvent>(
        this, &PlayerPlatformController::OnObstecalTriggerHandler);
}

void PlayerPlatformController::MoveSolder(bool isMove) {
    for (const Engine::Ref<SolderController>& slot : _solderMovements) {
        Engine::Log::Info("Start move = {0}", isMove);
        if (SolderController* solder = slot.Get()) {
            solder->MoveAnimation(isMove);
        }
    }
}

std::size_t PlayerPlatformController::LiveSolderCount() const {
    std::size_t live = 0;
    for (const Engine::Ref<SolderController>& slot : _solderMovements) {
        live += slot ? 1 : 0;
    }
    return live;
}

std::size_t PlayerPlatformController::FirstLiveSlot() const {
    std::size_t i = 0;
    while (i < _solderMovements.size() && !_solderMovements[i]) {
        ++i;
    }
    return i;
}

bool PlayerPlatformController::Contains(const SolderController& solder) const {
    for (const Engine::Ref<SolderController>& slot : _solderMovements) {
        if (slot.Get() == &solder) {
            return true;
        }
    }
    return false;
}

void PlayerPlatformController::OnCollisionEnter(const Engine::Collision& collision) {
    SolderController* solder = collision.gameObject.GetComponent<SolderController>();
    // A soldier on its way to a local battle or a cell is nobody's free soldier: without this,
    // one that has just left the platform would be picked up again by the contact its leaving
    // starts.
    if (solder == nullptr || solder->CurrentMove().IsActive()) {
        return;
    }
    PickUp(*solder);
}

void PlayerPlatformController::PickUp(SolderController& solder) {
    if (Contains(solder)) {
        Engine::Log::Info("!!!!!!!!!!!!!!!!!!");
        return;
    }
    Engine::Log::Info("ADD Player !!!!!!!!!!!!!!!!!!");
    solder.transform().SetParent(&transform(), true);
    _solderMovements.emplace_back(&solder);
    solder.MoveAnimation(true);
    CanculetDistans(solder.transform().position(), solder.transform().localPosition(), solder);
    Events::EventAggregator::Post(this, Events::SoldierJoinedEvent{});
}

void PlayerPlatformController::CanculetDistans(const glm::vec3& positionObgeck, const glm::vec3& local,
                                               SolderController& curentlastPosition) {
    const float distance = std::abs(transform().position().x - positionObgeck.x);
    const float localX = local.x;
    Engine::Log::Info("Local X == {0}", localX);
    PlayerMovement* movement = _playerMovement.Get();
    if (localX > 0.0f) {
        DropDead(_listPositionCurentRight);
        auto moveRail = [&] {
            if (Engine::GameObject* rail = _baortRihtin.Get()) {
                rail->transform().SetLocalPosition(glm::vec3(distance, 0.0f, 0.0f));
            }
            if (movement != nullptr) {
                movement->CurenRightMaxPoint = distansRihtingBort - localX;
            }
        };
        if (_listPositionCurentRight.empty()) {
            moveRail();
        } else if (WorldX(*_listPositionCurentRight.back()) < positionObgeck.x) {
            _listPositionCurentRight.emplace_back(&curentlastPosition);
            moveRail();
        } else {
            // Ascending x: after the last one further in, or first.
            auto at = _listPositionCurentRight.begin();
            for (auto it = _listPositionCurentRight.begin(); it != _listPositionCurentRight.end(); ++it) {
                if (WorldX(**it) < positionObgeck.x) {
                    at = it + 1;
                }
            }
            _listPositionCurentRight.insert(at, Engine::Ref<SolderController>(&curentlastPosition));
        }
    } else if (localX < 0.0f) {
        // The mirror of the right flank: descending x, the last one outermost.
        DropDead(_listPositionCurentLeft);
        auto moveRail = [&] {
            if (Engine::GameObject* rail = _bortleft.Get()) {
                rail->transform().SetLocalPosition(glm::vec3(-distance, 0.0f, 0.0f));
            }
            if (movement != nullptr) {
                movement->CurentleftMaxPoint = distansLeftbort - localX;
            }
        };
        if (_listPositionCurentLeft.empty()) {
            moveRail();
        } else if (WorldX(*_listPositionCurentLeft.back()) > positionObgeck.x) {
            _listPositionCurentLeft.emplace_back(&curentlastPosition);
            moveRail();
        } else {
            auto at = _listPositionCurentLeft.begin();
            for (auto it = _listPositionCurentLeft.begin(); it != _listPositionCurentLeft.end(); ++it) {
                if (WorldX(**it) > positionObgeck.x) {
                    at = it + 1;
                }
            }
            _listPositionCurentLeft.insert(at, Engine::Ref<SolderController>(&curentlastPosition));
        }
    }
    Engine::Log::Info("Distans == {0}", distance);
}

void PlayerPlatformController::RemovtAtlistDistans(SolderController& curentlastPosition) {
    const float x = WorldX(curentlastPosition);
    PlayerMovement* movement = _playerMovement.Get();
    auto recompute = [&](SolderList& list, Engine::GameObject* rail, float edge, float* limit) {
        const auto found = std::find_if(list.begin(), list.end(), [&](const Engine::Ref<SolderController>& entry) {
            return entry.Get() == &curentlastPosition;
        });
        if (found != list.end()) {
            list.erase(found);
        }
        DropDead(list);
        // The rail goes to the outermost soldier's world x (a pick-up measures from the centre).
        const float outer = list.empty() ? 0.0f : WorldX(*list.back());
        if (rail != nullptr) {
            rail->transform().SetLocalPosition(glm::vec3(outer, 0.0f, 0.0f));
        }
        if (limit != nullptr) {
            *limit = edge - outer;
        }
    };
    if (x > 0.0f) {
        recompute(_listPositionCurentRight, _baortRihtin.Get(), distansRihtingBort,
                  movement != nullptr ? &movement->CurenRightMaxPoint : nullptr);
    } else if (x < 0.0f) {
        recompute(_listPositionCurentLeft, _bortleft.Get(), distansLeftbort,
                  movement != nullptr ? &movement->CurentleftMaxPoint : nullptr);
    }
    world().DestroyImmediate(curentlastPosition.gameObject());
}

void PlayerPlatformController::OnObstecalTriggerHandler(const void* /*sender*/,
                                                        const Events::ObstecalTriggerEvent& eventData) {
    const ObstecalTrigger* trigger = eventData.ObstecalColider.Get();
    if (trigger == nullptr) {
        return;
    }
    if (trigger->ObstecalT() == TypeObstecal::LocalBattel) {
        MoveToLocalBattelPosition(trigger->TransformLocalPositionTarget());
    } else if (SolderController* solder = eventData.CurentSolder.Get()) {
        RemovtAtlistDistans(*solder);
    }
}

void PlayerPlatformController::MoveToLocalBattelPosition(
    const std::vector<Engine::Ref<Engine::GameObject>>& localBattelPosition) {
    for (const Engine::Ref<Engine::GameObject>& point : localBattelPosition) {
        const std::size_t slot = FirstLiveSlot();
        if (!point || slot == _solderMovements.size()) {
            continue;
        }
        SolderController& solder = *_solderMovements[slot];
        solder.transform().SetParent(nullptr, true);
        solder.MoveLocalBattel(point->transform());
        _solderMovements[slot].Reset();
    }
    if (LiveSolderCount() == 0) {
        StopRunner();
        if (Engine::BoxCollider* collider = _boxCollider.Get()) {
            collider->SetEnabled(false);
        }
        Events::EventAggregator::Post(this, Events::FinishFightEvent{false});
    }
}

void PlayerPlatformController::OnPlayerTriggerHandler(const void* /*sender*/,
                                                      const Events::PlayerTriggerEvent& eventData) {
    const TrigerObgject* trigger = eventData.TrigerCollider.Get();
    if (trigger != nullptr && trigger->Trigger() == TypeTriger::BattelTrigger) {
        MoveToBAttelPosition(trigger->PointTarget());
    }
}

void PlayerPlatformController::MoveToBAttelPosition(const std::vector<Engine::Ref<Cell>>& cellPosition) {
    if (_routineCheckCommanplayer) {
        StopCoroutine(_routineCheckCommanplayer);
        _routineCheckCommanplayer = {};
    }
    SolderController* lastSent = nullptr;
    for (std::size_t i = 0; i < cellPosition.size(); ++i) {
        Cell* cell = cellPosition[i].Get();
        if (cell == nullptr || cell->State() != Storage::CellState::Empty) {
            continue;
        }
        const std::size_t slot = FirstLiveSlot();
        if (slot == _solderMovements.size()) {
            break;
        }
        SolderController& solder = *_solderMovements[slot];
        solder.transform().SetParent(&cell->GetTransform(), true);
        solder.MoveCell(cell->GetTransform());
        cell->SetSolder(&solder);
        lastSent = &solder;
        _solderMovements[slot].Reset();
        Engine::Log::Info("{0}", i);
    }
    if (lastSent == nullptr) {
        Engine::Log::Warning("No solder went into a cell: check outline now");
        Events::EventAggregator::Post(this, Events::ChenkOutlineSolderInCellEvent{});
    } else {
        lastSent->SetStatusLastSolderOfOutlineCell();
    }
    int32_t leftOver = 0;
    for (const Engine::Ref<SolderController>& slot : _solderMovements) {
        if (SolderController* solder = slot.Get()) {
            solder->gameObject().SetActive(false);
            ++leftOver;
        }
    }
    if (leftOver > 0) {
        Events::EventAggregator::Post(this, Events::BalanceBySquadToFillTheCellsEvents{leftOver});
    }
    Engine::Log::Warning("Squad in the arena, left over == {0}", leftOver);
}

Engine::Routine PlayerPlatformController::StartChenkComandaplayer() {
    std::size_t i = 0;
    while (i < _solderMovements.size()) {
        if (_solderMovements[i]) {
            Engine::Log::Warning(kPlayerIsLive);
            co_await Engine::NextFrame{};
            i = 0;
        } else {
            co_await Engine::NextFrame{};
            ++i;
        }
    }
    _routineCheckCommanplayer = {};
    StopRunner();
    Engine::Log::Warning(kPlayerIsDead);
    if (Engine::BoxCollider* collider = _boxCollider.Get()) {
        collider->SetEnabled(false);
    }
    Events::EventAggregator::Post(this, Events::FinishFightEvent{false});
}

void PlayerPlatformController::StopRunner() {
    if (PlayerMovement* movement = _playerMovement.Get()) {
        movement->ChengMoveStatusCallback.Invoke(false);
    }
}

}  // namespace Core::Gameplay
