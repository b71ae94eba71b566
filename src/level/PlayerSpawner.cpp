#include "level/PlayerSpawner.h"

#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "core/Events/EventAggregator.h"
#include "core/Events/GameEvents.h"
#include "level/PlayerMovement.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Transform.h"

namespace Core::Level {

void PlayerSpawner::SpawnPlayer(const Engine::TemplateOf<Gameplay::PlayerMovement>& player,
                                Engine::DiContainer& container) {
    Engine::GameObject* spawnPoint = _spawnPosition.Get();
    Engine::GameObject* parent = _parent.Get();
    if (!player || spawnPoint == nullptr || parent == nullptr) {
        throw std::logic_error("PlayerSpawner on " + gameObject().name() +
                               " needs a runner template, a spawn point and a parent");
    }
    Engine::Transform& runner = container.Instantiate<Gameplay::PlayerMovement>(player).transform();
    runner.SetPosition(spawnPoint->transform().position());
    // The runner keeps its own tilt and takes the spawn point's heading.
    glm::quat turned = runner.rotation();
    turned.y = spawnPoint->transform().rotation().y;
    if (glm::length(turned) > 0.0f) {
        runner.SetRotation(glm::normalize(turned));
    }
    runner.SetParent(&parent->transform(), true);
    _player = &runner.gameObject();
    Events::EventAggregator::Post(this, Events::PlayerSpawnEvent{});
}

}  // namespace Core::Level
