#pragma once
// A level trigger, fired once per level instance by the first collider tagged "Player" that
// enters it (it switches its own volume off). The battle trigger at the end of the track holds
// the cells the squad walks into: the level controller hands it the arena's player cell list
// when the level is built. It only posts PlayerTriggerEvent; the squad platform and the level
// controller act on it.

#include <vector>

#include "level/TypeObstecal.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Engine {
class BoxCollider;
}

namespace Core::Gameplay {

class Cell;

class TrigerObgject final : public Engine::Component {
public:
    static constexpr const char* PlayerString = "Player";
    using CellList = std::vector<Engine::Ref<Cell>>;

    template <class V>
    void Authored(V& v) {
        v("_typeTriger", _typeTriger);
        v("_pointCell", _pointCell);
    }

    TypeTriger Trigger() const { return _typeTriger; }
    const CellList& PointTarget() const { return _pointCell; }
    void SetCellPosition(const CellList& pointCell) { _pointCell = pointCell; }

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::BoxCollider& other) override;

private:
    TypeTriger _typeTriger = TypeTriger::BattelTrigger;
    CellList _pointCell;
    Engine::Ref<Engine::BoxCollider> _boxCollider;
};

}  // namespace Core::Gameplay
