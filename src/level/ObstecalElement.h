#pragma once
// A solid piece on the track that bursts when the squad runs into it: it plays its particle
// effect and its object is switched off 0.1 s of game time later. It never harms the squad.
// Only objects tagged "Player" (the runner) set it off, and only once.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace Engine {
class BoxCollider;
class ParticleEffect;
}  // namespace Engine

namespace Core::Gameplay {

class ObstecalElement final : public Engine::Component {
public:
    static constexpr const char* PlayerString = "Player";
    static constexpr float BurstSeconds = 0.1f;

    template <class V>
    void Authored(V& v) {
        v("_particleSystem", _particleSystem);
    }

protected:
    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Routine Burst();

    Engine::Ref<Engine::ParticleEffect> _particleSystem;
    Engine::Ref<Engine::BoxCollider> _boxCollider;
};

}  // namespace Core::Gameplay
