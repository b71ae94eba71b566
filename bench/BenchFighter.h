#pragma once
// A bare fighter for the fight benchmarks: the collider, body and animator a soldier template
// gives, without the template's looks.

#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/World.h"

namespace Bench {

template <class F>
F& AddFighter(Engine::World& world, float x, float z) {
    Engine::GameObject& go = world.CreateGameObject("Fighter");
    go.transform().SetPosition({x, 0.0f, z});
    auto& collider = go.AddComponent<Engine::BoxCollider>();
    collider.SetCenter({0.0f, 0.45f, 0.0f});
    collider.SetSize({0.4f, 0.9f, 0.4f});
    go.AddComponent<Engine::PhysicsBody>();
    go.AddComponent<Engine::Animator>();
    return go.AddComponent<F>();
}

}  // namespace Bench
