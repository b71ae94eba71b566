#include "platform/physics/BoxCollider.h"

#include <typeinfo>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Engine {

BoxCollider::~BoxCollider() {
    if (_physics != nullptr) {
        _physics->Unregister(*this);
    }
}

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    _placedStale = true;
    if (_physics != nullptr) {
        _physics->Resized(*this);
    }
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    _placedStale = true;
    if (_physics != nullptr) {
        _physics->Resized(*this);
    }
}

PhysicsBody* BoxCollider::attachedBody() const {
    const World* world = gameObject().world();
    if (world != nullptr && _bodyVersion == world->hierarchyVersion()) {
        return _body;
    }
    PhysicsBody* found = nullptr;
    for (const GameObject* o = &gameObject(); o != nullptr && found == nullptr; o = o->parent()) {
        for (const auto& component : o->components()) {
            const Component& candidate = *component;
            // PhysicsBody is final: its exact type is enough.
            if (candidate.IsExactly<PhysicsBody>() && component->IsAlive() && component->enabled()) {
                found = static_cast<PhysicsBody*>(component.get());
                break;
            }
        }
    }
    _body = found;
    _bodyVersion = world != nullptr ? world->hierarchyVersion() : 0;
    return found;
}

OrientedBox BoxCollider::worldBox() const {
    return OrientedBox::FromLocal(transform().localToWorldMatrix(), _center, _size);
}

void BoxCollider::OnEnable() {
    if (Physics* physics = world().System<Physics>()) {
        physics->Register(*this);
    }
}

void BoxCollider::OnDisable() {
    if (_physics != nullptr) {
        _physics->Unregister(*this);
    }
}

}  // namespace Engine
