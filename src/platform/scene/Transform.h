#pragma once
// The placement of a scene object: local position, rotation and scale relative to its parent,
// and the world placement derived from them (cached, recomputed after a change up the chain).
// Axes: +x right, +y up, +z forward. Euler angles are in degrees and apply z, then x, then y.
// Every GameObject has exactly one Transform, embedded in it; the hierarchy itself (who owns
// whom) is kept by the GameObjects.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_owner; }

    // Hierarchy, through the owning objects.
    Transform* parent() const;
    // Moves this object under `parent` (nullptr: a root). With worldPositionStays the world
    // placement is kept and the local one recomputed; otherwise the local placement is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* GetChild(std::size_t index) const;
    // A descendant by "child/grandchild" names, or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    std::size_t GetSiblingIndex() const;

    glm::vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    glm::quat localRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 localScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // The world scale, exact when no parent rotates a non-uniform scale.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
    // Turns the forward axis towards a world point, keeping `worldUp` up.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});

    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    // A watched transform reports its moves (its own or an ancestor's) to its world, once until
    // the world hands the report out (World::TakeWatchedMoves): for a system that keeps what it
    // derived from the placement until the placement changes. Counted: each Watch needs an Unwatch.
    void Watch() { ++_watchers; }
    void Unwatch() { _watchers -= _watchers > 0 ? 1 : 0; }

    // A transform a layout derives from (a user-interface element's): from now on each change
    // of its local position moves its object's subtree version on (GameObject::subtreeVersion).
    void WatchForLayout() { _layoutWatched = true; }

private:
    friend class GameObject;
    friend class World;

    void MarkWorldDirty();
    // After a change of parent: the moved subtree may be clean under a new chain.
    void InvalidateWorld();
    void RefreshWorld() const;
    // Whether the local matrix's column 3 is the local position (plus +0), whatever its scale.
    bool LocalTranslationIsColumnThree() const;

    GameObject* _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};

    mutable bool _worldDirty = true;
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};

    std::uint32_t _watchers = 0;
    bool _layoutWatched = false;
    bool _moveNoted = false;  // reported to the world and not yet handed out
};

// Quaternion from Euler angles in degrees (z, then x, then y) and back; angles come back in [0, 360).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace Engine
