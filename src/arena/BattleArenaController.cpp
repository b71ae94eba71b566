#include "arena/BattleArenaController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arena/ISoldierSpawner.h"
#include "arena/PlayerInputSystem.h"
#include "combat/EnemyAttack.h"
#include "combat/EnemyLeader.h"
#include "combat/PlayerAttack.h"
#include "core/Events/EventAggregator.h"
#include "level/unit/SolderController.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLoader.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "player/ILevelProgression.h"
#include "player/IPlayer.h"
#include "player/IWallet.h"
#include "player/Upgrades.h"

namespace Core::Gameplay {

namespace {

using Events::EventAggregator;
using Storage::CellState;
using Storage::TypeSolder;

bool CanMerge(TypeSolder grade) {
    return grade >= TypeSolder::Th_Red && grade <= TypeSolder::Th_blue;
}

TypeSolder NextGrade(TypeSolder grade) {
    return static_cast<TypeSolder>(static_cast<int32_t>(grade) + 1);
}

// What one soldier of `grade` counts for in a squad's strength: 2^(grade - 1), 0 for no soldier.
int64_t GradeStrength(TypeSolder grade) {
    const auto value = static_cast<int32_t>(grade);
    return value >= 1 && value <= static_cast<int32_t>(TypeSolder::Th_Orang) ? int64_t{1} << (value - 1) : 0;
}

}  // namespace

void BattleArenaController::Inject(Engine::DiContainer& container) {
    Constructor(container.Resolve<ISoldierSpawner>());
}

void BattleArenaController::Constructor(ISoldierSpawner& soldierSpawner) {
    _soldierSpawner = &soldierSpawner;
}

void BattleArenaController::Awake() {
    EventAggregator::Subscribe<Events::AddSolderInCellEvent>(this, &BattleArenaController::OnAddSolderInCellHandler);
    EventAggregator::Subscribe<Events::UpgradeSolderInCellEvent>(this,
                                                                 &BattleArenaController::OnUpgradeSolderInCellHandler);
    EventAggregator::Subscribe<Events::ChenkOutlineSolderInCellEvent>(
        this, &BattleArenaController::OnChenkOutlineSolderInCellHandler);
    EventAggregator::Subscribe<Events::StartFightEvent>(this, &BattleArenaController::OnStartFightHandler);
    EventAggregator::Subscribe<Events::FinishFightEvent>(this, &BattleArenaController::OnFinishFightHandler);
    EventAggregator::Subscribe<Events::SellSolderEvent>(this, &BattleArenaController::OnSellSolderHandler);
}

void BattleArenaController::OnDestroy() {
    EventAggregator::Unsubscribe<Events::AddSolderInCellEvent>(this, &BattleArenaController::OnAddSolderInCellHandler);
    EventAggregator::Unsubscribe<Events::UpgradeSolderInCellEvent>(
        this, &BattleArenaController::OnUpgradeSolderInCellHandler);
    EventAggregator::Unsubscribe<Events::ChenkOutlineSolderInCellEvent>(
        this, &BattleArenaController::OnChenkOutlineSolderInCellHandler);
    EventAggregator::Unsubscribe<Events::StartFightEvent>(this, &BattleArenaController::OnStartFightHandler);
    EventAggregator::Unsubscribe<Events::FinishFightEvent>(this, &BattleArenaController::OnFinishFightHandler);
    EventAggregator::Unsubscribe<Events::SellSolderEvent>(this, &BattleArenaController::OnSellSolderHandler);
    EndSlowMotion();
}

void BattleArenaController::InitCellBattelArena(PlayerModule::ILevelProgression& levelProgression,
                                                PlayerModule::IPlayer& player) {
    _levelProgression = &levelProgression;
    _player = &player;
    StartCoroutine(CreatPlayerSolder(_levelProgression->PlayerCommanda()));
    StartCoroutine(CreatEnemySolder(_enemyGroupCompany));
    const int32_t price = Price(_levelProgression->AddSoldierButtonLevel().Value());
    _levelProgression->CurentAmmontNewSolder().SetValue(price, true);
    _levelProgression->AmmontAtlevelNewSolder().SetValue(price, true);
}

int64_t BattleArenaController::SquadStrength(const Storage::PlayerCommandDate& squad) {
    int64_t strength = 0;
    for (const Storage::CellDate& cell : squad.CellComandPlayer) {
        strength += GradeStrength(cell.TypeS);
    }
    return strength;
}

double BattleArenaController::PlayerPower() const {
    if (_player == nullptr) {
        return 1.0;
    }
    PlayerModule::IUpgrades& upgrades = _player->Upgrades();
    return double{PlayerModule::Upgrades::Factor(upgrades.Level(PlayerModule::UpgradeType::Damage))} *
           PlayerModule::Upgrades::Factor(upgrades.Level(PlayerModule::UpgradeType::Health));
}

int64_t BattleArenaController::ShownStrength(bool playerSide) const {
    double strength = 0.0;
    if (_fightStarted) {
        for (const Fighter& fighter : _fighters) {
            const Attacker* attacker = fighter.attacker.Get();
            if (fighter.playerSide == playerSide && attacker != nullptr && !attacker->IsDead() &&
                fighter.startHp > 0.0f) {
                strength += fighter.strength * std::clamp(attacker->Hp() / fighter.startHp, 0.0f, 1.0f);
            }
        }
        return std::llround(strength);
    }
    for (const Engine::Ref<Cell>& cell : playerSide ? _playerCell : _enemyCell) {
        const SolderController* solder = cell && cell->State() == CellState::Full ? cell->Solder() : nullptr;
        if (solder != nullptr) {
            strength += playerSide ? static_cast<double>(GradeStrength(solder->TypeSolderS())) : EnemyWorth(*solder);
        }
    }
    // A soldier being dragged is out of its cell but still the player's.
    if (playerSide) {
        for (PlayerInputSystem* input : world().FindObjectsOfType<PlayerInputSystem>()) {
            if (const SolderController* dragged = input->CurrentSolder()) {
                strength += static_cast<double>(GradeStrength(dragged->TypeSolderS()));
            }
        }
    }
    return std::llround(strength * (playerSide ? PlayerPower() : _enemyPower));
}

int32_t BattleArenaController::SalePrice(TypeSolder grade) {
    return Engine::SaturateToInt32(GradeStrength(grade) * AmountAddNewSoldierIncrement / 2);
}

bool BattleArenaController::RaiseEnemiesOnce() {
    auto hasTemplate = [this](TypeSolder grade) {
        return std::any_of(_solderEnemyTemplate.begin(), _solderEnemyTemplate.end(),
                           [grade](const auto& t) { return t && t.RootComponent().TypeSolderS() == grade; });
    };
    auto& cells = _enemyGroupCompany.CellComandPlayer;
    Storage::CellDate* weakest = nullptr;
    for (Storage::CellDate& cell : cells) {
        const auto grade = static_cast<int32_t>(cell.TypeS);
        if (cell.TypeS != TypeSolder::Th_Empti && cell.TypeS != TypeSolder::Th_Orang &&
            hasTemplate(static_cast<TypeSolder>(grade + 1)) &&
            (weakest == nullptr || grade < static_cast<int32_t>(weakest->TypeS))) {
            weakest = &cell;
        }
    }
    if (weakest != nullptr) {
        weakest->TypeS = static_cast<TypeSolder>(static_cast<int32_t>(weakest->TypeS) + 1);
        return true;
    }
    auto empty = std::find_if(cells.begin(), cells.end(),
                              [](const Storage::CellDate& c) { return c.TypeS == TypeSolder::Th_Empti; });
    if (empty == cells.end() || !hasTemplate(TypeSolder::Th_Red)) {
        return false;
    }
    empty->TypeS = TypeSolder::Th_Red;
    empty->CellStateType = Storage::CellState::Full;
    return true;
}

double BattleArenaController::HeldEnemyStrength() const {
    return static_cast<double>(SquadStrength(_enemyGroupCompany)) + LeaderExtra();
}

void BattleArenaController::PowerEnemiesUpTo(int64_t strength) {
    const double held = HeldEnemyStrength();
    _enemyPower = held > 0.0 ? std::max(1.0, static_cast<double>(strength) / held) : 1.0;
}

void BattleArenaController::StrengthenEnemies(int64_t strength) {
    while (SquadStrength(_enemyGroupCompany) < strength) {
        if (!RaiseEnemiesOnce()) {
            PowerEnemiesUpTo(strength);
            Engine::Log::Info("Enemy squad full at strength {0}; every enemy fights {1} times as strong",
                              HeldEnemyStrength(), _enemyPower);
            return;
        }
    }
}

void BattleArenaController::MeetEnemyStrength(int64_t strength) {
    for (;;) {
        const std::vector<Storage::CellDate> before = _enemyGroupCompany.CellComandPlayer;
        if (!RaiseEnemiesOnce()) {
            break;
        }
        if (HeldEnemyStrength() > static_cast<double>(strength)) {
            _enemyGroupCompany.CellComandPlayer = before;
            break;
        }
    }
    PowerEnemiesUpTo(strength);
}

double BattleArenaController::LeaderFactor(TypeSolder grade) const {
    const EnemyAttack* leader = nullptr;
    const EnemyAttack* plain = nullptr;
    for (const auto& t : _solderEnemyTemplate) {
        if (!t || t.RootComponent().TypeSolderS() != grade) {
            continue;
        }
        const Engine::GameObject& made = t.RootComponent().gameObject();
        const EnemyAttack* fighter = made.GetComponent<EnemyAttack>();
        const EnemyAttack*& slot = made.GetComponent<EnemyLeader>() != nullptr ? leader : plain;
        slot = slot != nullptr ? slot : fighter;
    }
    if (leader == nullptr || plain == nullptr) {
        return 1.0;
    }
    const double plainFight = double{plain->Hp()} * plain->Damage();
    const double leaderFight = double{leader->Hp()} * leader->Damage();
    return plainFight > 0.0 && leaderFight > 0.0 ? std::sqrt(leaderFight / plainFight) : 1.0;
}

double BattleArenaController::EnemyWorth(const SolderController& solder) const {
    const double grade = static_cast<double>(GradeStrength(solder.TypeSolderS()));
    return solder.GetComponent<EnemyLeader>() != nullptr ? grade * LeaderFactor(solder.TypeSolderS()) : grade;
}

double BattleArenaController::LeaderExtra() const {
    std::vector<TypeSolder> seen;
    for (const auto& t : _solderEnemyTemplate) {
        if (!t) {
            continue;
        }
        const TypeSolder grade = t.RootComponent().TypeSolderS();
        if (std::find(seen.begin(), seen.end(), grade) != seen.end()) {
            continue;
        }
        seen.push_back(grade);
        const auto& cells = _enemyGroupCompany.CellComandPlayer;
        if (t.RootComponent().gameObject().GetComponent<EnemyLeader>() != nullptr &&
            std::any_of(cells.begin(), cells.end(), [grade](const Storage::CellDate& c) { return c.TypeS == grade; })) {
            return static_cast<double>(GradeStrength(grade)) * (LeaderFactor(grade) - 1.0);
        }
    }
    return 0.0;
}

Engine::Routine BattleArenaController::CreatPlayerSolder(Storage::PlayerCommandDate record) {
    return FillCells(_playerCell, _solderPlayerTemplate, std::move(record), "player");
}

Engine::Routine BattleArenaController::CreatEnemySolder(Storage::PlayerCommandDate record) {
    return FillCells(_enemyCell, _solderEnemyTemplate, std::move(record), "enemy");
}

Engine::Routine BattleArenaController::FillCells(const std::vector<Engine::Ref<Cell>>& cells,
                                                 const std::vector<Engine::TemplateOf<SolderController>>& templates,
                                                 Storage::PlayerCommandDate record, const char* side) {
    bool leaderMade = false;
    // The side's width, from its outer cells' centres: a leader's name is kept over it.
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    for (const Engine::Ref<Cell>& ref : cells) {
        if (const Cell* cell = ref.Get()) {
            left = std::min(left, cell->GetTransform().position().x);
            right = std::max(right, cell->GetTransform().position().x);
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell* cell = cells[i].Get();
        if (cell == nullptr) {
            Engine::Log::Error("Arena {0}: {1} cell {2} is gone; the fill stops there", gameObject().name(), side, i);
            co_return;
        }
        cell->SetCellNumber(static_cast<int>(i));
        if (i >= record.CellComandPlayer.size()) {
            Engine::Log::Error(
                "Arena {0}: the {1} squad record has {2} entries for {3} cells; the fill stops at cell {2}",
                gameObject().name(), side, record.CellComandPlayer.size(), cells.size());
            co_return;
        }
        const TypeSolder grade = record.CellComandPlayer[i].TypeS;
        SolderController* solder = nullptr;
        if (grade != TypeSolder::Th_Empti) {
            const Engine::TemplateOf<SolderController>* found = nullptr;
            for (const auto& candidate : templates) {
                // A leader stands in one cell; more of its grade take the next template.
                const bool leader =
                    candidate && candidate.RootComponent().gameObject().GetComponent<EnemyLeader>() != nullptr;
                if (candidate && candidate.RootComponent().TypeSolderS() == grade && !(leader && leaderMade)) {
                    found = &candidate;
                    leaderMade = leaderMade || leader;
                    break;
                }
            }
            if (found == nullptr) {
                Engine::Log::Error("Arena {0}: no {1} soldier template of grade {2}; the fill stops at cell {3}",
                                   gameObject().name(), side, grade, i);
                co_return;
            }
            Engine::GameObject& made = found->loader()->Instantiate(world(), *found);
            solder = made.GetComponent<SolderController>();
            solder->transform().SetPosition(cell->GetTransform().position());
            if (EnemyLeader* leader = made.GetComponent<EnemyLeader>()) {
                leader->KeepNameWithin(left, right);
            }
        }
        cell->SetSolder(solder);
        co_await Engine::EndOfFrame{};
    }
    co_await Engine::NextFrame{};
}

void BattleArenaController::OnAddSolderInCellHandler(const void*, const Events::AddSolderInCellEvent&) {
    if (_levelProgression == nullptr || _player == nullptr || _soldierSpawner == nullptr) {
        Engine::Log::Error("Arena {0} is not set up; the add-soldier request is ignored", gameObject().name());
        return;
    }
    // A full side is checked before any coin is taken, so nothing is paid for nothing.
    Cell* target = nullptr;
    for (const Engine::Ref<Cell>& cell : _playerCell) {
        if (cell && cell->State() == CellState::Empty) {
            target = cell.Get();
            break;
        }
    }
    if (target == nullptr) {
        Engine::Log::Info("Every player cell is full; no soldier added");
        EventAggregator::Post(this, Events::SoldierPurchaseEvent{false});
        return;
    }
    PlayerModule::ILevelProgression& progression = *_levelProgression;
    const bool paid = progression.CurrentCountFreeSoldier().Value() <= 0;
    const int32_t price = progression.CurentAmmontNewSolder().Value();
    if (paid && !_player->Wallet().TryToSpend(PlayerModule::MoneyType::Coins, price)) {
        EventAggregator::Post(this, Events::SoldierPurchaseEvent{false});
        return;
    }
    SolderController* solder = nullptr;
    try {
        solder = &_soldierSpawner->SpawnPlayerSoldier(TypeSolder::Th_Red);
    } catch (const std::exception& error) {
        if (paid) {
            _player->Wallet().AddMoney(PlayerModule::MoneyType::Coins, price);
        }
        Engine::Log::Error("No soldier added: {0}", error.what());
        EventAggregator::Post(this, Events::SoldierPurchaseEvent{false});
        return;
    }
    PlaceInCell(*solder, *target);
    if (paid) {
        Engine::Log::Info("Bought a soldier for {0} coins", price);
        progression.AddSoldierButtonLevel().SetValue(
            Engine::SaturateToInt32(int64_t{progression.AddSoldierButtonLevel().Value()} + 1), true);
        const int32_t next = Price(progression.AddSoldierButtonLevel().Value());
        progression.CurentAmmontNewSolder().SetValue(next, true);
        progression.AmmontAtlevelNewSolder().SetValue(next, true);
    } else {
        progression.CurrentCountFreeSoldier().SetValue(progression.CurrentCountFreeSoldier().Value() - 1, true);
    }
    // The coins and counters are saved at the next save point; the soldier they paid for goes
    // with them, so quitting in the arena loses neither.
    RecordSquad(false);
    StartOutlineCheck();
    EventAggregator::Post(this, Events::SoldierPurchaseEvent{true});
}

void BattleArenaController::OnUpgradeSolderInCellHandler(const void*,
                                                         const Events::UpgradeSolderInCellEvent& eventData) {
    const TypeSolder grade = eventData.CurentlevelSolder;
    if (!CanMerge(grade)) {
        return;
    }
    const int k = eventData.NumberCell;
    Cell* cell = k >= 0 && static_cast<std::size_t>(k) < _playerCell.size() ? _playerCell[k].Get() : nullptr;
    if (cell == nullptr) {
        Engine::Log::Error("Merge into player cell {0}, which this arena does not have; ignored", k);
        return;
    }
    if (_soldierSpawner == nullptr) {
        Engine::Log::Error("Arena {0} has no soldier spawner; the merge is lost", gameObject().name());
        return;
    }
    SolderController* solder = nullptr;
    try {
        solder = &_soldierSpawner->SpawnPlayerSoldier(NextGrade(grade));
    } catch (const std::exception& error) {
        Engine::Log::Error("No merged soldier: {0}", error.what());
        return;
    }
    PlaceInCell(*solder, *cell);
    StartOutlineCheck();
    cell->UpgrateSolder();
    Engine::Log::Info("Creat objeck ");
}

void BattleArenaController::PlaceInCell(SolderController& solder, Cell& cell) {
    solder.transform().SetPosition(cell.GetTransform().position());
    cell.SetSolder(&solder);
}

void BattleArenaController::OnChenkOutlineSolderInCellHandler(const void*,
                                                              const Events::ChenkOutlineSolderInCellEvent&) {
    StartOutlineCheck();
}

void BattleArenaController::StartOutlineCheck() {
    Engine::Log::Info("Check OutLine Of Cell");
    if (_routineCheck) {
        StopCoroutine(_routineCheck);
    }
    _routineCheck = StartCoroutine(CheckSiteMatching());
}

Engine::Routine BattleArenaController::CheckSiteMatching() {
    for (const Engine::Ref<Cell>& cell : _playerCell) {
        if (cell) {
            cell->OutlineSolder(false);
        }
    }
    std::vector<Engine::Ref<Cell>> candidates;
    for (auto grade = TypeSolder::Th_Red;; grade = NextGrade(grade)) {
        std::vector<Engine::Ref<Cell>> same;
        for (const Engine::Ref<Cell>& cell : _playerCell) {
            if (cell && cell->State() == CellState::Full && cell->Solder() != nullptr &&
                cell->Solder()->TypeSolderS() == grade) {
                same.push_back(cell);
            }
        }
        if (same.size() >= 2) {
            candidates.insert(candidates.end(), same.begin(), same.end());
        }
        if (grade == TypeSolder::Th_blue) {
            break;
        }
        co_await Engine::EndOfFrame{};
    }
    for (const Engine::Ref<Cell>& cell : candidates) {
        if (cell) {
            cell->OutlineSolder(true);
        }
    }
}

void BattleArenaController::RecordSquad(bool logCells) {
    auto record = std::make_shared<Storage::PlayerCommandDate>();
    for (const Engine::Ref<Cell>& cell : _playerCell) {
        if (!cell) {
            continue;
        }
        const SolderController* solder = cell->Solder();
        Storage::CellDate entry{cell->CellIndex(), cell->State(),
                                solder != nullptr ? solder->TypeSolderS() : TypeSolder::Th_Empti};
        if (logCells) {
            Engine::Log::Info(Engine::Format("IndexCell == {0} ", entry._indexCell) +
                              Engine::Format("|| StateCell == {0} ", entry.CellStateType) +
                              Engine::Format(" ||TypESolder ==  {0}", entry.TypeS));
        }
        record->CellComandPlayer.push_back(entry);
    }
    if (_levelProgression != nullptr) {
        _levelProgression->SetNewPlayerCommand(std::move(record));
    } else {
        Engine::Log::Error("Arena {0} is not set up; the squad record is not kept", gameObject().name());
    }
}

void BattleArenaController::OnStartFightHandler(const void*, const Events::StartFightEvent&) {
    _fightStarted = true;
    // A drag still under way puts its soldier back first, so that it is recorded and fights.
    for (PlayerInputSystem* input : world().FindObjectsOfType<PlayerInputSystem>()) {
        input->CancelDrag();
    }
    // A soldier still walking in from the track arrives first: on the way it is out of its
    // enemies' sight and they out of its own, and it would report the fight ended.
    for (const Engine::Ref<Cell>& cell : _playerCell) {
        if (cell && cell->State() == CellState::Full && cell->Solder() != nullptr) {
            cell->Solder()->FinishMove();
        }
    }
    // An outline check still under way would light up cells the fight has just emptied.
    if (_routineCheck) {
        StopCoroutine(std::exchange(_routineCheck, {}));
    }
    Engine::Log::Info("OnStartFightHandler {0}",
                      _levelProgression != nullptr ? _levelProgression->AmmontAtlevelNewSolder().Value() : 0);
    RecordSquad(true);
    const double playerPower = PlayerPower();
    float playerDamage = 1.0f;
    float playerHealth = 1.0f;
    if (_player != nullptr) {
        PlayerModule::IUpgrades& upgrades = _player->Upgrades();
        playerDamage = PlayerModule::Upgrades::Factor(upgrades.Level(PlayerModule::UpgradeType::Damage));
        playerHealth = PlayerModule::Upgrades::Factor(upgrades.Level(PlayerModule::UpgradeType::Health));
    }
    const auto enemyEach = static_cast<float>(std::sqrt(_enemyPower));
    _fighters.clear();
    _fightStarted = true;
    for (const Engine::Ref<Cell>& cell : _playerCell) {
        if (!cell) {
            continue;
        }
        cell->OutlineSolder(false);
        if (cell->State() == CellState::Full) {
            if (SolderController* solder = cell->TakeSolder()) {
                if (PlayerAttack* fighter = solder->GetComponent<PlayerAttack>()) {
                    fighter->SetPlayerParams(fighter->Hp() * playerHealth, fighter->Damage() * playerDamage);
                    _fighters.push_back({fighter, true,
                                         static_cast<double>(GradeStrength(solder->TypeSolderS())) * playerPower,
                                         fighter->Hp()});
                    fighter->StartAttck();
                }
            }
        }
    }
    for (const Engine::Ref<Cell>& cell : _enemyCell) {
        if (cell && cell->State() == CellState::Full) {
            if (SolderController* solder = cell->TakeSolder()) {
                if (EnemyAttack* fighter = solder->GetComponent<EnemyAttack>()) {
                    fighter->SetEnemyParams(fighter->Hp() * enemyEach, fighter->Damage() * enemyEach);
                    _fighters.push_back({fighter, false, EnemyWorth(*solder) * _enemyPower, fighter->Hp()});
                    fighter->StartAttck();
                }
            }
        }
    }
}

void BattleArenaController::OnSellSolderHandler(const void*, const Events::SellSolderEvent& eventData) {
    const int k = eventData.NumberCell;
    Cell* cell = k >= 0 && static_cast<std::size_t>(k) < _playerCell.size() ? _playerCell[k].Get() : nullptr;
    if (cell == nullptr || _player == nullptr || _fightStarted) {
        Engine::Log::Error("Sale from player cell {0}, which this arena cannot take; ignored", k);
        return;
    }
    const int32_t price = SalePrice(eventData.Grade);
    _player->Wallet().AddMoney(PlayerModule::MoneyType::Coins, price);
    Engine::Log::Info("Sold a soldier of grade {0} from cell {1} for {2} coins", eventData.Grade, k, price);
    // The coins are saved with the squad at the next save point, as a purchase is.
    RecordSquad(false);
    StartOutlineCheck();
}

void BattleArenaController::OnFinishFightHandler(const void*, const Events::FinishFightEvent& eventData) {
    Engine::Log::Info("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
    if (eventData.Win) {
        for (const Engine::Ref<Engine::ParticleEffect>& confetti : _confituPartical) {
            if (confetti) {
                confetti->Play();
            }
        }
    }
    if (_stausFinish) {
        return;
    }
    _stausFinish = true;
    Engine::Log::Info("Fight Finish , status  == {0} !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!", eventData.Win);
    if (_fightStarted) {
        StartCoroutine(LastBlowSlowMotion());
    }
    EventAggregator::Post(this, Events::GameFinishEvent{});
}

Engine::Routine BattleArenaController::LastBlowSlowMotion() {
    Engine::GameTime& time = world().time();
    time.SetTimeScale(SlowMotionScale);
    const double end = time.unscaledTime() + SlowMotionSeconds;
    co_await Engine::WaitUntil([&time, end] { return time.unscaledTime() >= end; });
    EndSlowMotion();
}

void BattleArenaController::EndSlowMotion() {
    if (Engine::World* here = gameObject().world(); here != nullptr && here->time().timeScale() == SlowMotionScale) {
        here->time().SetTimeScale(1.0f);
    }
}

void BattleArenaController::ToggleColliders(int targetIndex) {
    for (std::size_t i = 0; i < _playerCell.size(); ++i) {
        if (_playerCell[i]) {
            _playerCell[i]->ToggleCollider(static_cast<int>(i) == targetIndex);
        }
    }
    if (Engine::BoxCollider* pad = _salePad.Get()) {
        pad->SetEnabled(false);
    }
}

Engine::Transform* BattleArenaController::GetZeroCell() {
    ToggleColliders(0);
    return !_playerCell.empty() && _playerCell.front() ? &_playerCell.front()->GetTransform() : nullptr;
}

bool BattleArenaController::CanMergeCells(int from, int to) const {
    const auto soldierAt = [this](int index) -> const SolderController* {
        if (index < 0 || static_cast<std::size_t>(index) >= _playerCell.size() || !_playerCell[index]) {
            return nullptr;
        }
        const Cell& cell = *_playerCell[index];
        return cell.State() == CellState::Full ? cell.Solder() : nullptr;
    };
    const SolderController* dragged = soldierAt(from);
    const SolderController* other = soldierAt(to);
    return from != to && dragged != nullptr && other != nullptr && dragged->TypeSolderS() == other->TypeSolderS() &&
           CanMerge(dragged->TypeSolderS());
}

void BattleArenaController::EnableAllCollider() {
    for (const Engine::Ref<Cell>& cell : _playerCell) {
        if (cell) {
            cell->ToggleCollider(true);
        }
    }
    if (Engine::BoxCollider* pad = _salePad.Get()) {
        pad->SetEnabled(true);
    }
}

}  // namespace Core::Gameplay
