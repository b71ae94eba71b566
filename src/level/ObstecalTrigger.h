#pragma once
// A trigger zone on the track that acts on the squad, recognised by the tag "Player" its soldiers
// carry. The five damaging kinds report every soldier that enters and stay armed; a local battle
// reports once (it switches its own volume off) and names the target points the soldiers run to.
// It only detects and posts ObstecalTriggerEvent; the squad platform carries out the effect.

#include <vector>

#include "level/TypeObstecal.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Engine {
class BoxCollider;
}

namespace Core::Gameplay {

class ObstecalTrigger final : public Engine::Component {
public:
    static constexpr const char* PlayerString = "Player";

    template <class V>
    void Authored(V& v) {
        v("_typeObstecal", _typeObstecal);
        v("_transformsLocaPositionTarget", _transformsLocaPositionTarget);
    }

    TypeObstecal ObstecalT() const { return _typeObstecal; }
    // Target points of a local battle, in the order soldiers are sent to them.
    const std::vector<Engine::Ref<Engine::GameObject>>& TransformLocalPositionTarget() const {
        return _transformsLocaPositionTarget;
    }

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::BoxCollider& other) override;

private:
    TypeObstecal _typeObstecal = TypeObstecal::Saw;
    std::vector<Engine::Ref<Engine::GameObject>> _transformsLocaPositionTarget;
    Engine::Ref<Engine::BoxCollider> _boxCollider;
};

}  // namespace Core::Gameplay
