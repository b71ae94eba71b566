#pragma once
// One level's battle arena: the player's and the enemy's ordered cell lists, filled when the
// level is prepared (the player's side from the squad record, the enemy's from the squad
// authored here), the add-soldier purchase, merging into the next grade, the merge-candidate
// outlines, selling a soldier to make room, the fight start that records the squad and starts
// every fighter (the player's raised by the lobby upgrades, the enemy's by the strength it was
// asked for beyond what its cells hold), each side's strength before and during the fight, and
// the single GameFinishEvent at the fight's end.
// A fight that started here ends in slow motion: the game's time runs at SlowMotionScale for
// SlowMotionSeconds of real time from the last blow's end.
//
// Lives on the arena object of a level template, which is instantiated with injection (the
// spawner arrives through Constructor). Subscribes to its six events at Awake and leaves them
// at OnDestroy, so it hears each event before the level controller does. It observes its cells,
// templates and effects; the soldiers it creates are owned by the scene, under their cells.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "combat/Attacker.h"

#include "arena/Cell.h"
#include "arena/SquadRecordFields.h"
#include "core/Events/GameEvents.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Saturate.h"
#include "platform/content/TemplateHandle.h"
#include "platform/di/IInjectable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "player/records/PlayerCommandDate.h"

namespace Core::PlayerModule {
class ILevelProgression;
class IPlayer;
}  // namespace Core::PlayerModule

namespace Core::Gameplay {

class ISoldierSpawner;
class SolderController;

class BattleArenaController final : public Engine::Component, public Engine::IInjectable {
public:
    static constexpr float SlowMotionScale = 0.3f;
    static constexpr float SlowMotionSeconds = 0.6f;

    static constexpr int32_t AmountAddNewSoldierIncrement = 100;
    static constexpr int32_t ADD_SOLDIER_COEFF = 305;

    // Coins for the next bought soldier after `boughtSoFar` purchases: 100, 405, 710, 1015, ...
    // The count comes from storage, so a negative one costs the base price (a soldier never pays
    // the player) and a huge one the most coins a wallet holds.
    static int32_t Price(int32_t boughtSoFar) {
        const int64_t price = int64_t{std::max(boughtSoFar, 0)} * ADD_SOLDIER_COEFF + AmountAddNewSoldierIncrement;
        return Engine::SaturateToInt32(price);
    }

    template <class V>
    void Authored(V& v) {
        v("_enemyGroupCompany", _enemyGroupCompany);
        v("_solderPlayerTemplate", _solderPlayerTemplate);
        v("_solderEnemyTemplate", _solderEnemyTemplate);
        v("_playerCell", _playerCell);
        v("_enemyCell", _enemyCell);
        v("_confituPartical", _confituPartical);
        v("_salePad", _salePad);
    }

    void Inject(Engine::DiContainer& container) override;
    void Constructor(ISoldierSpawner& soldierSpawner);

    // Once per level, right after the level is created: fills both sides over the next frames
    // and sets the add-soldier prices.
    void InitCellBattelArena(PlayerModule::ILevelProgression& levelProgression, PlayerModule::IPlayer& player);

    // A squad's strength: each soldier counts 2^(grade - 1), so a merge keeps it and a Th_Orang
    // counts as the 32 Th_Red it was made of.
    static int64_t SquadStrength(const Storage::PlayerCommandDate& squad);
    // Before InitCellBattelArena: raises the enemy squad, a grade at a time, until its strength
    // reaches `strength`. Each step raises the weakest enemy soldier below Th_Orang (the first
    // of them on a tie), or, when all are Th_Orang, puts a Th_Red into the first empty enemy
    // cell; a grade the enemy templates lack is never made. When the cells can hold no more,
    // the rest of `strength` goes into every enemy's damage and hit points alike
    // (EnemyPower), so enemies keep growing past a full squad of the strongest grade. There a
    // leader counts for what it is worth (EnemyWorth), so a boss arena is as strong as asked.
    void StrengthenEnemies(int64_t strength);
    // Before InitCellBattelArena: raises the enemy squad the same way, but only while a raise
    // keeps it at or under `strength` (a leader counting its worth), and puts the rest into
    // EnemyPower, so the squad shows that strength to the unit instead of the next grade up. An
    // authored squad already past it stands as it is.
    void MeetEnemyStrength(int64_t strength);
    // What the enemy's strength is multiplied by (1 unless StrengthenEnemies ran out of cells or
    // MeetEnemyStrength fell between two grades);
    // each enemy's damage and hit points are each raised by its square root.
    double EnemyPower() const { return _enemyPower; }
    // What the player's strength is multiplied by: the damage and health upgrades together.
    double PlayerPower() const;

    // Each side's strength as shown over the arena: every soldier counts its grade's strength
    // (an enemy leader what it is worth), times its side's power and, once the fight has
    // started, the share of hit points it has left. Rounded to the nearest whole number; a side
    // with nobody left is 0.
    int64_t ShownStrength(bool playerSide) const;

    // Coins a soldier of `grade` sells for: half of what its Th_Red soldiers would cost at the
    // add button's base price, so a sale never pays more than a purchase.
    static int32_t SalePrice(Storage::TypeSolder grade);

    // For the tutorial: only the player cell at `targetIndex` can be picked or dropped on.
    void ToggleColliders(int targetIndex);
    Engine::Transform* GetZeroCell();
    void EnableAllCollider();
    // The soldier of player cell `from` dropped on that of cell `to` would merge: two soldiers of
    // one grade below Th_Orang, in two different cells of this arena.
    bool CanMergeCells(int from, int to) const;

    const std::vector<Engine::Ref<Cell>>& PlayerCellPosition() const { return _playerCell; }
    const std::vector<Engine::Ref<Cell>>& EnemyCellPositiop() const { return _enemyCell; }
    const Storage::PlayerCommandDate& EnemyGroupCompany() const { return _enemyGroupCompany; }
    const std::vector<Engine::TemplateOf<SolderController>>& PlayerTemplates() const { return _solderPlayerTemplate; }
    const std::vector<Engine::TemplateOf<SolderController>>& EnemyTemplates() const { return _solderEnemyTemplate; }
    bool StatusFinish() const { return _stausFinish; }
    Engine::BoxCollider* SalePad() const { return _salePad.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // One step of the enemy's growth (see StrengthenEnemies); false when none is left.
    bool RaiseEnemiesOnce();
    // The enemy squad's strength before its power: grades, and a leader what it is worth.
    double HeldEnemyStrength() const;
    void PowerEnemiesUpTo(int64_t strength);
    void OnAddSolderInCellHandler(const void* sender, const Events::AddSolderInCellEvent& eventData);
    void OnUpgradeSolderInCellHandler(const void* sender, const Events::UpgradeSolderInCellEvent& eventData);
    void OnChenkOutlineSolderInCellHandler(const void* sender, const Events::ChenkOutlineSolderInCellEvent& eventData);
    void OnStartFightHandler(const void* sender, const Events::StartFightEvent& eventData);
    void OnFinishFightHandler(const void* sender, const Events::FinishFightEvent& eventData);
    void OnSellSolderHandler(const void* sender, const Events::SellSolderEvent& eventData);

    // The records are copies: the held squad record may be replaced while a fill runs.
    Engine::Routine CreatPlayerSolder(Storage::PlayerCommandDate record);
    Engine::Routine CreatEnemySolder(Storage::PlayerCommandDate record);
    Engine::Routine FillCells(const std::vector<Engine::Ref<Cell>>& cells,
                              const std::vector<Engine::TemplateOf<SolderController>>& templates,
                              Storage::PlayerCommandDate record, const char* side);
    void StartOutlineCheck();
    Engine::Routine LastBlowSlowMotion();
    // Normal time again, unless something else (the pause) has set its own scale since.
    void EndSlowMotion();
    Engine::Routine CheckSiteMatching();
    // A soldier onto a player cell, at the cell's position.
    void PlaceInCell(SolderController& solder, Cell& cell);
    // The squad record becomes the player cells as they stand (the fight start logs each cell).
    void RecordSquad(bool logCells);
    // What an enemy soldier counts for: its grade's strength, and a leader's that times how much
    // harder it fights than the plain template of its grade (the square root of hit points times
    // damage, as the powers count). 1 as the factor when the arena lists no plain one to compare.
    double EnemyWorth(const SolderController& solder) const;
    double LeaderFactor(Storage::TypeSolder grade) const;
    // What the leader adds over its grade when the cells fill from the enemy record: FillCells
    // puts it into the first cell of its grade when it is the first template of that grade.
    double LeaderExtra() const;

    Storage::PlayerCommandDate _enemyGroupCompany;
    std::vector<Engine::TemplateOf<SolderController>> _solderPlayerTemplate;
    std::vector<Engine::TemplateOf<SolderController>> _solderEnemyTemplate;
    std::vector<Engine::Ref<Cell>> _playerCell;
    std::vector<Engine::Ref<Cell>> _enemyCell;
    std::vector<Engine::Ref<Engine::ParticleEffect>> _confituPartical;
    // Optional: an arena without one sells nothing.
    Engine::Ref<Engine::BoxCollider> _salePad;
    bool _stausFinish = false;
    double _enemyPower = 1.0;
    // Every fighter started, with what it counts for at full hit points and those hit points.
    struct Fighter {
        Engine::Ref<Attacker> attacker;
        bool playerSide = false;
        double strength = 0.0;
        float startHp = 0.0f;
    };
    std::vector<Fighter> _fighters;
    bool _fightStarted = false;
    Engine::RoutineHandle _routineCheck;
    // Services owned by the DI container, which outlives every level.
    PlayerModule::ILevelProgression* _levelProgression = nullptr;
    PlayerModule::IPlayer* _player = nullptr;
    ISoldierSpawner* _soldierSpawner = nullptr;
};

}  // namespace Core::Gameplay
