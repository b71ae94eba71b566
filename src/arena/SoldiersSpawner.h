#pragma once
// The soldier spawner: the one place where a soldier's hit points and damage come from the grade
// table. Bound in the DI container as the single ISoldierSpawner; it instantiates templates
// through the container, so the new soldiers' components are injected. The descriptor maps
// observe the grade table's entries, which outlive the spawner.

#include <map>

#include "arena/CharactersHolder.h"
#include "arena/ISoldierSpawner.h"
#include "platform/di/DiContainer.h"
#include "platform/di/DiDependencies.h"

namespace Core::Gameplay {

class SoldiersSpawner final : public ISoldierSpawner {
public:
    using Dependencies = Engine::Deps<CharactersHolder, Engine::DiContainer>;

    // Throws std::invalid_argument when a list describes one grade twice.
    SoldiersSpawner(CharactersHolder& charactersHolder, Engine::DiContainer& container);

    // Throws std::out_of_range for a grade the table lacks; creates nothing then.
    SolderController& SpawnEnemySoldier(Storage::TypeSolder typeSolder) override;
    SolderController& SpawnPlayerSoldier(Storage::TypeSolder typeSolder) override;

private:
    using Descriptors = std::map<Storage::TypeSolder, const CharacterDescriptor*>;

    static Descriptors BuildMap(const std::vector<CharacterDescriptor>& list, const char* side);
    static const CharacterDescriptor& Find(const Descriptors& map, Storage::TypeSolder typeSolder, const char* side);
    SolderController& Spawn(const CharacterDescriptor& descriptor);

    Descriptors _playerSoldiersDescriptors;
    Descriptors _enemySoldiersDescriptors;
    Engine::DiContainer& _container;
};

}  // namespace Core::Gameplay
