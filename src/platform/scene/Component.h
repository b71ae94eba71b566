#pragma once
// Base of every behaviour attached to a scene object. The object owns its components; a
// component reaches its object, its transform, its siblings and the world through it.
//
// Callbacks, in the order the world makes them:
//   Awake        when the component first exists on an object that is active in the hierarchy
//                (at once for an active object, else at the object's first activation);
//                called even when the component is disabled
//   OnEnable     right after Awake, and whenever it becomes enabled and active again
//   Start        once, before its first Update, in the first frame it is enabled and active
//   Update       every frame while enabled and active
//   LateUpdate   every frame after all updates and the routine step
//                (a component that keeps the base Update or LateUpdate, which does nothing, is
//                left out of that hook's list after its first call)
//   OnDisable    when it is disabled, its object deactivated, or before OnDestroy
//   OnDestroy    once, when the component or its object is destroyed (only if it had awoken)
//   OnApplicationPause(paused), OnApplicationQuit   to every awoken component of an active object

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

namespace Engine {

class BoxCollider;
class GameObject;
class Transform;
class World;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    // The world the object lives in; only valid once the object has been added to one.
    World& world() const;
    // The same, or nullptr before the component is on an object in a world.
    World* worldIfAny() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Whether this is a T itself, not a class derived from it.
    template <class T>
    bool IsExactly() const {
        return _typeTag != 0 ? _typeTag == TypeTag<T>() : typeid(*this) == typeid(T);
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts and trigger entries, made by the physics step (platform/Physics.h) to the enabled
    // components of the body's object. The arguments are valid during the call only.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
    virtual void OnTriggerExit(BoxCollider& /*other*/) {}
    friend class Physics;

private:
    friend class ComponentIndex;
    friend class GameObject;
    friend class World;

    // A number per concrete class, given when a component is attached to an object: comparing two
    // is far cheaper than comparing type_info, which compares the names whenever the types differ.
    static std::uint32_t TypeTagOf(const std::type_info& type);
    template <class T>
    static std::uint32_t TypeTag() {
        static const std::uint32_t tag = TypeTagOf(typeid(T));
        return tag;
    }

    GameObject* _gameObject = nullptr;
    std::uint32_t _typeTag = 0;  // 0 until attached
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    std::size_t _updateSlot = static_cast<std::size_t>(-1);
    // In the world's lists of components to update and to late-update; a base hook, once called,
    // says the component has nothing to do there.
    std::size_t _runSlot[2] = {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1)};
    bool _baseHookCalled[2] = {false, false};
    std::uint64_t _wakeSerial = 0;  // order of waking in its world
};

}  // namespace Engine

// Component's template members need the complete GameObject.
#include "platform/scene/GameObject.h"
