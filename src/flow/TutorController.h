#pragma once
// The first arena's tutorial. In level 1, when the squad enters the arena, it points at the
// add-soldier button; after the first added soldier it points at player cell 0 and lets the
// player pick up only that cell's soldier and drop it only on cell 1; after that first merge it
// restores the screen and stays quiet for the rest of the run. Its construction starts it.
// It has no view: it drives the gameplay presenter's tutorial operations and the arena's cell
// colliders. Built once by the DI container under the identifier "TutorController".
//
// Dead ends mended:
//  - A first drag that does not end in a merge (dropped elsewhere) sends the soldier back to its
//    cell; with only the drop cell usable it could never be picked up again. So from the first
//    pick-up until the first merge, both cells of the pair stay usable: dropping on its own cell
//    puts the soldier back, and the player can try again until the merge happens.
//  - Cells 0 and 1 may hold soldiers that can never merge (the player merged them before the
//    hint, the squad was restored from an earlier try, a later level's squad). The merge step
//    then teaches the first cell that can merge onto its right-hand neighbour, the way the
//    hint's arrow and hand sweep; with no such pair the tutorial ends at once and the buttons
//    come back.

#include <cstdint>
#include <optional>
#include <utility>

#include <glm/vec3.hpp>

#include "core/Events/GameEvents.h"
#include "platform/di/DiDependencies.h"

namespace Engine {
class Transform;
}
namespace Core::Gameplay {
class BattleArenaController;
}
namespace Core::Level {
class LevelController;
}
namespace Core::MVP {
class IGameplayScreenPresenter;
}
namespace Core::PlayerModule {
class IPlayer;
}

namespace Core::States {

class TutorController final {
public:
    static constexpr int32_t TUTOR_LEVEL = 1;

    using Dependencies = Engine::Deps<MVP::IGameplayScreenPresenter,
                                      Engine::Id<Level::LevelController, "LevelController">, PlayerModule::IPlayer>;

    TutorController(MVP::IGameplayScreenPresenter& gameplayScreenPresenter, Level::LevelController& levelController,
                    PlayerModule::IPlayer& player);
    ~TutorController();
    TutorController(const TutorController&) = delete;
    TutorController& operator=(const TutorController&) = delete;

    int32_t MergeCounter() const { return _mergeCounter; }

private:
    void LevelTypeChangeHandler();
    void AddSoldierHandler(const void* sender, const Events::AddSolderInCellEvent& eventData);
    void MergeHandler(const void* sender, const Events::UpgradeSolderInCellEvent& eventData);
    void HandleCharacterSelection(const void* sender, const Events::SelectCharacter& eventData);
    void MergeTutorSetup(int32_t stepCounter);
    void GettingCellCallback(Engine::Transform& cell);
    // The cells of the merge step, dragged from the first onto the second; none when no pair
    // can merge the way the hint shows.
    std::optional<std::pair<int, int>> HintPair(const Gameplay::BattleArenaController& arena) const;
    // The tutorial is over for the rest of the run: every hint goes, the buttons and every cell
    // come back.
    void Finish(Gameplay::BattleArenaController* arena);

    void ListenForAddSoldier();
    void StopListeningForAddSoldier();
    void ListenForMerge();
    void StopListeningForMerge();
    void ListenForSelection();
    void StopListeningForSelection();
    int32_t CurrentLevel() const;

    int32_t _mergeCounter = 0;
    // The pair the merge step teaches.
    int _hintFrom = 0;
    int _hintTo = 1;
    MVP::IGameplayScreenPresenter& _gameplayScreenPresenter;
    Level::LevelController& _levelController;
    PlayerModule::IPlayer& _player;

    // What the tutorial is listening to, so a step never subscribes twice or leaves a stray handler.
    bool _attached = false;
    bool _listeningAdd = false;
    bool _listeningMerge = false;
    bool _listeningSelection = false;
};

}  // namespace Core::States
