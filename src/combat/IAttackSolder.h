#pragma once
// What one fighter asks of another, and what the arena asks of every fighter.

namespace Core::Gameplay {

class IAttackSolder {
public:
    virtual ~IAttackSolder() = default;
    // False, changing nothing, when the fighter's hit points are already 0 or less.
    virtual bool ApplyDamage(float damage) = 0;
    virtual void StartAttck() = 0;
};

}  // namespace Core::Gameplay
