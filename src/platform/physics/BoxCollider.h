#pragma once
// A box collider: a box of `size` around `center` in its object's local space, moved, turned and
// scaled with the object. Solid colliders report contacts, triggers report entries
// (platform/Physics.h). It is switched with the component's enabled flag and takes part only
// while enabled on an active object; its layer is its object's layer.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/CollisionGrid.h"
#include "platform/physics/OrientedBox.h"
#include "platform/scene/Component.h"

namespace Engine {

class Physics;
class PhysicsBody;

class BoxCollider final : public Component {
public:
    ~BoxCollider() override;

    glm::vec3 center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    // Negative sides count as their size.
    glm::vec3 size() const { return _size; }
    void SetSize(const glm::vec3& size);
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }

    // The nearest enabled body on this object or an ancestor; nullptr when static. Found again
    // only after the world's hierarchy changed.
    PhysicsBody* attachedBody() const;
    // The box in the world as the transform places it now.
    OrientedBox worldBox() const;

    template <class V>
    void Authored(V& v) {
        v("_center", _center);
        v("_size", _size);
        v("_isTrigger", _isTrigger);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;

    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
    bool _isTrigger = false;

    // Registration with the world's physics while enabled and active. The serial is new at every
    // registration, so switching a collider off and on makes its pairs begin again.
    Physics* _physics = nullptr;
    std::uint64_t _serial = 0;
    std::size_t _slot = 0;  // in the physics' set of moving or of resting colliders
    bool _moving = false;
    int _moves = 0;  // seen while resting

    // The box as the physics last placed it, and the placement it was made from: a collider that
    // did not move keeps it. The revision moves on whenever the box is made again (0: never made),
    // so the physics can tell a pair of unchanged boxes from the revisions it tested them at.
    glm::mat4 _placedFrom{1.0f};
    OrientedBox _placedBox;
    Aabb _placedBounds;
    std::uint64_t _placedRevision = 0;
    bool _placedStale = true;

    // The resting colliders (by slot) a collider of a body met at its last step, kept while its
    // box stays at this revision and the resting set at this version (0: none kept).
    std::vector<std::uint32_t> _restingMet;
    std::uint64_t _restingMetRevision = 0;
    std::uint64_t _restingMetVersion = 0;

    // The body found at this hierarchy version of the world (0: not yet found).
    mutable PhysicsBody* _body = nullptr;
    mutable std::uint64_t _bodyVersion = 0;
};

}  // namespace Engine
