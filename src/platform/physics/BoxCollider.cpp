#include "platform/physics/BoxCollider.h"

#include "platform/scene/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/World.h"

namespace Engine {

BoxCollider::~BoxCollider() {
    if (_physics != nullptr) {
        _physics->Unregister(*this);
    }
}

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    if (_physics != nullptr) {
        _physics->MarkStale();
    }
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    if (_physics != nullptr) {
        _physics->MarkStale();
    }
}

PhysicsBody* BoxCollider::attachedBody() const {
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (auto* body = dynamic_cast<PhysicsBody*>(component.get()); body && body->IsAlive() && body->enabled()) {
                return body;
            }
        }
    }
    return nullptr;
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
