#include "level/unit/SoldierLoss.h"

#include "platform/anim/Animator.h"
#include "platform/anim/Ease.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/Tween.h"
#include "platform/scene/FigureDress.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"

namespace Core::Gameplay {

void PlaySoldierLoss(const Engine::GameObject& soldier, const glm::vec3& knock) {
    const auto* look = soldier.GetComponent<Engine::MeshRenderer>();
    Engine::World* world = soldier.world();
    if (look == nullptr || world == nullptr) {
        return;
    }
    Engine::GameObject& body = world->CreateGameObject(soldier.name() + " lost");
    const Engine::Transform& from = soldier.transform();
    body.transform().SetPosition(from.position());
    body.transform().SetRotation(from.rotation());
    body.transform().SetLocalScale(from.lossyScale());

    auto& mesh = body.AddComponent<Engine::MeshRenderer>();
    mesh.SetMesh(look->mesh());
    mesh.SetMaterial(look->material());
    if (const auto* dress = soldier.GetComponent<Engine::FigureDress>()) {
        auto& copy = body.AddComponent<Engine::FigureDress>();
        copy.SetHelmet(dress->helmet());
        copy.SetTrim(dress->trim());
    }
    body.AddComponent<Engine::Animator>().SetTrigger("isDead");
    auto& burst = body.AddComponent<Engine::ParticleEffect>();
    burst.SetEffect("Burst");
    burst.SetStyle(Engine::ParticleStyle::Burst);
    burst.SetColor(look->color());
    burst.SetDuration(LossKnockSeconds);
    burst.Play();

    Engine::Tween::Move(body.transform(), from.position() + knock, LossKnockSeconds).SetEase(Engine::Ease::OutQuad);
    world->Destroy(body, LossSeconds);
}

}  // namespace Core::Gameplay
