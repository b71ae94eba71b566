#pragma once
// Creates a new soldier of a grade for the player's or the enemy's side, with the grade's hit
// points and damage from the grade table. The new soldier is a root of the current world, not
// yet placed: the caller moves it onto a cell. A grade the table lacks raises an error and
// creates nothing.

#include "player/records/TypeSolder.h"

namespace Core::Gameplay {

class SolderController;

class ISoldierSpawner {
public:
    virtual ~ISoldierSpawner() = default;
    virtual SolderController& SpawnEnemySoldier(Storage::TypeSolder typeSolder) = 0;
    virtual SolderController& SpawnPlayerSoldier(Storage::TypeSolder typeSolder) = 0;
};

}  // namespace Core::Gameplay
