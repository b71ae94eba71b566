/*
 * Builds one lookup map per side from the grade table, then serves each spawn by finding the
 * grade, instantiating its template through the container and writing hit points and damage into
 * the side's attack component. The maps are filled once, in the constructor, and only read
 * afterwards. They hold pointers into the table's vectors, so those vectors must not grow or
 * shrink while the spawner lives.
 */
#include "arena/SoldiersSpawner.h"

#include <stdexcept>
#include <string>

#include "combat/EnemyAttack.h"
#include "combat/PlayerAttack.h"
#include "platform/base/Format.h"

namespace Core::Gameplay {

SoldiersSpawner::SoldiersSpawner(CharactersHolder& charactersHolder, Engine::DiContainer& container)
    : _playerSoldiersDescriptors(BuildMap(charactersHolder.PlayerSoldiers, "player")),
      _enemySoldiersDescriptors(BuildMap(charactersHolder.EnemySoldiers, "enemy")),
      _container(container) {}

SoldiersSpawner::Descriptors SoldiersSpawner::BuildMap(const std::vector<CharacterDescriptor>& list, const char* side) {
    Descriptors map;
    // Bound by reference because its address is stored; a copy would leave the map pointing at a
    // dead local.
    for (const CharacterDescriptor& descriptor : list) {
        // emplace refuses an existing key. Two entries left at the default Th_Empti therefore
        // throw, while one grade may appear once on each side.
        if (!map.emplace(descriptor.SoldierType, &descriptor).second) {
            throw std::invalid_argument(
                Engine::Format("The grade table lists the {0} grade {1} twice", side, descriptor.SoldierType));
        }
    }
    return map;
}

const CharacterDescriptor& SoldiersSpawner::Find(const Descriptors& map, Storage::TypeSolder typeSolder,
                                                 const char* side) {
    const auto found = map.find(typeSolder);
    if (found == map.end()) {
        throw std::out_of_range(Engine::Format("The grade table has no {0} soldier of grade {1}", side, typeSolder));
    }
    return *found->second;
}

SolderController& SoldiersSpawner::Spawn(const CharacterDescriptor& descriptor) {
    return _container.Instantiate(descriptor.CharacterTemplate);
}

SolderController& SoldiersSpawner::SpawnPlayerSoldier(Storage::TypeSolder typeSolder) {
    // Looked up before Spawn, so an unknown grade throws before anything is instantiated.
    const CharacterDescriptor& descriptor = Find(_playerSoldiersDescriptors, typeSolder, "player");
    SolderController& solder = Spawn(descriptor);
    if (PlayerAttack* fighter = solder.GetComponent<PlayerAttack>()) {
        fighter->SetPlayerParams(descriptor.HP, descriptor.Damage);
    }
    return solder;
}

SolderController& SoldiersSpawner::SpawnEnemySoldier(Storage::TypeSolder typeSolder) {
    const CharacterDescriptor& descriptor = Find(_enemySoldiersDescriptors, typeSolder, "enemy");
    SolderController& solder = Spawn(descriptor);
    // A template without EnemyAttack on its soldier object is still returned, but the table's
    // values are not applied.
    if (EnemyAttack* fighter = solder.GetComponent<EnemyAttack>()) {
        fighter->SetEnemyParams(descriptor.HP, descriptor.Damage);
    }
    return solder;
}

}  // namespace Core::Gameplay
