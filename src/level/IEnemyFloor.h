#pragma once
// The strength a level's enemy squad is raised to at least, whatever squad the player brings:
// the rule that keeps later levels growing harder. Strength as in
// BattleArenaController::SquadStrength, times the power past a full squad. 0 leaves a level's
// enemies as authored (and as the squad the player brings makes them).

#include <cstdint>

namespace Core::Level {

class IEnemyFloor {
public:
    virtual ~IEnemyFloor() = default;
    virtual int64_t StrengthAt(int32_t levelNumber) const = 0;
};

}  // namespace Core::Level
