#include "platform/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace Engine {

namespace {
const std::vector<std::unique_ptr<GameObject>> kNoSiblings;
}

GameObject::GameObject(std::string name) : Object(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    PropagateActive(_parent ? _parent->_activeInHierarchy : _world != nullptr);
}

void GameObject::PropagateActive(bool parentActive) {
    const bool nowActive = parentActive && _activeSelf && _world != nullptr && IsAlive();
    if (nowActive == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = nowActive;
    // Callbacks may add or destroy components and children: walk snapshots of handles.
    std::vector<Ref<Component>> components;
    components.reserve(_components.size());
    for (const auto& component : _components) {
        components.emplace_back(component.get());
    }
    std::vector<Ref<GameObject>> children;
    children.reserve(_children.size());
    for (const auto& child : _children) {
        children.emplace_back(child.get());
    }
    for (const Ref<Component>& c : components) {
        if (Component* component = c.Get(); component && component->_gameObject == this) {
            if (nowActive) {
                _world->Wake(*component);
            } else {
                _world->Disable(*component);
            }
        }
        if (_activeInHierarchy != nowActive) {
            return;  // a callback flipped the state again; that change has done the rest
        }
    }
    for (const Ref<GameObject>& c : children) {
        if (GameObject* child = c.Get(); child && child->_parent == this) {
            child->PropagateActive(_activeInHierarchy);
        }
    }
}

void GameObject::SetWorldRecursive(World* world) {
    _world = world;
    for (const auto& child : _children) {
        child->SetWorldRecursive(world);
    }
}

const std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingsInWorld() const {
    return (_parent == nullptr && _world != nullptr) ? _world->_roots : kNoSiblings;
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
    if (_parent != nullptr) {
        siblings = &_parent->_children;
    } else if (_world != nullptr) {
        siblings = &_world->_roots;
    } else {
        throw std::logic_error("GameObject " + name() + " is a detached root owned by its builder");
    }
    auto it = std::find_if(siblings->begin(), siblings->end(),
                           [this](const std::unique_ptr<GameObject>& o) { return o.get() == this; });
    if (it == siblings->end()) {
        throw std::logic_error("GameObject " + name() + " is missing from its parent's children");
    }
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings->erase(it);
    _parent = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == _parent) {
        return;
    }
    for (const GameObject* p = newParent; p != nullptr; p = p->_parent) {
        if (p == this) {
            throw std::invalid_argument("GameObject " + name() + " cannot become a child of its own descendant");
        }
    }
    const glm::vec3 worldPosition = _transform.position();
    const glm::quat worldRotation = _transform.rotation();
    const glm::vec3 worldScale = _transform.lossyScale();

    if (newParent == nullptr && _world == nullptr) {
        throw std::logic_error("GameObject " + name() + " cannot become a root before it is added to a world");
    }
    World* const oldWorld = _world;
    if (_parent != nullptr) {
        _parent->SubtreeChanged();
    }
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (newParent != nullptr) {
        newParent->_children.push_back(std::move(self));
        _parent = newParent;
        if (newParent->_world != _world) {
            SetWorldRecursive(newParent->_world);
        }
    } else {
        _world->_roots.push_back(std::move(self));
    }
    for (World* world : {oldWorld, _world}) {
        if (world != nullptr) {
            world->HierarchyChanged();
        }
    }
    SubtreeChanged();
    _transform.InvalidateWorld();
    if (worldPositionStays) {
        const Transform* p = _transform.parent();
        const glm::vec3 parentScale = p ? p->lossyScale() : glm::vec3(1.0f);
        _transform._localRotation = p ? glm::normalize(glm::inverse(p->rotation()) * worldRotation) : worldRotation;
        _transform._localPosition = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
        _transform._localScale = glm::vec3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                                           parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                                           parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z);
        _transform.InvalidateWorld();
    }
    PropagateActive(_parent ? _parent->_activeInHierarchy : _world != nullptr);
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject& added = *child;
    if (added._world != nullptr || added._parent != nullptr) {
        throw std::logic_error("GameObject " + added.name() + " already has an owner");
    }
    if (_world != nullptr) {
        added.SetWorldRecursive(_world);
    }
    _children.push_back(std::move(child));
    added._parent = this;
    if (_world != nullptr) {
        _world->HierarchyChanged();
    }
    added.SubtreeChanged();
    added._transform.InvalidateWorld();
    added.PropagateActive(_activeInHierarchy);
    return added;
}

void GameObject::SubtreeChanged() {
    static std::uint64_t lastVersion = 0;
    const std::uint64_t version = ++lastVersion;
    for (GameObject* object = this; object != nullptr; object = object->_parent) {
        object->_subtreeVersion = version;
    }
}

GameObject& GameObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<GameObject>(std::move(name)));
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    AttachComponent(std::move(component));
    return added;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added._gameObject = this;
    added._typeTag = Component::TypeTagOf(typeid(added));
    _components.push_back(std::move(component));
    if (_world != nullptr) {
        _world->HierarchyChanged();
    }
    SubtreeChanged();
    if (_activeInHierarchy) {
        _world->Wake(added);
    }
}

}  // namespace Engine
