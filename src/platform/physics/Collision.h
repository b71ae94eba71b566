#pragma once
// What a contact callback learns about the other side. Transient: valid during the call only;
// keep a Ref to the collider or the object to remember it.

namespace Engine {

class BoxCollider;
class GameObject;
class PhysicsBody;

struct Collision {
    BoxCollider& collider;      // the other side's collider
    PhysicsBody* body;          // the other side's body; nullptr when that collider is static
    GameObject& gameObject;     // the other body's object, or the other collider's own when static
    BoxCollider& thisCollider;  // this side's collider in the pair
};

}  // namespace Engine
