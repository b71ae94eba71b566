#pragma once
// A scene object: name, tag, numbered layer, active flag, a transform, its components and its
// children. It owns its components and its children (std::unique_ptr); the world owns the roots.
// An object built outside a world (by the content loader, say) receives no callbacks until it is
// added to one; from then on adding a component to an active object wakes it at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace Engine {

class Component;
class World;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    // Active itself and every ancestor active (and added to a world).
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // The world this object was added to, or nullptr while it is being built.
    World* world() const { return _world; }

    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    // Moves this object under `parent` (nullptr: a root of its world).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Takes ownership of a detached object as the last child, keeping its local placement.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    // A new empty child.
    GameObject& CreateChild(std::string name);

    // Moves on whenever something changed at this object or below it that a layout of its
    // subtree reads: a child or component gained or lost, a component switched on or off, the
    // object moved to another parent, or what an owner reports through SubtreeChanged (a
    // rectangle's anchors or size, a move of a transform watched for layout). Unique among all
    // objects, so a layout done at the same version may be kept.
    std::uint64_t subtreeVersion() const { return _subtreeVersion; }
    // Moves the version of this object and of each of its ancestors on.
    void SubtreeChanged();

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AttachComponent(std::move(component));
        return added;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* found = As<T>(*c); found && c->IsAlive()) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* f = As<T>(*c); f && c->IsAlive()) {
                found.push_back(f);
            }
        }
        return found;
    }
    // This object first, then its descendants depth-first; inactive ones only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && _world != nullptr) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->_parent) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Roots of the world when this is a root, else empty (siblings are the parent's children).
    const std::vector<std::unique_ptr<GameObject>>& SiblingsInWorld() const;

private:
    friend class World;
    friend class Component;

    // A final type is matched by its exact type, far cheaper than a dynamic_cast's walk.
    template <class T>
    static T* As(Component& c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            return c.IsExactly<T>() ? static_cast<T*>(&c) : nullptr;
        } else {
            return dynamic_cast<T*>(&c);
        }
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy && _world != nullptr) {
            return;
        }
        for (T* c : GetComponents<T>()) {
            found.push_back(c);
        }
        for (const auto& child : _children) {
            child->CollectInChildren<T>(found, includeInactive);
        }
    }

    void AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachFromParent();
    // Recomputes activeInHierarchy below a parent state and makes the enable/disable callbacks.
    void PropagateActive(bool parentActive);
    void SetWorldRecursive(World* world);

    Transform _transform;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    World* _world = nullptr;
    GameObject* _parent = nullptr;
    std::uint64_t _subtreeVersion = 0;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace Engine
