#pragma once
// Ref<T>: a weak handle to an Object (a scene object or a component). It reads as none once the
// object is destroyed, and never dangles. T may be an incomplete type where the handle is only
// stored or compared; making one from a pointer needs the complete type.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/scene/Object.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object) {
        if (object != nullptr) {
            _life = static_cast<const Object*>(object)->WatchLife();
        }
    }
    Ref(T& object) : Ref(&object) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _object(other._object), _life(other._life) {}

    // The object while it is alive, else nullptr.
    T* Get() const {
        const auto life = _life.lock();
        return life && life->alive ? _object : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity of the object the handle was made from, alive or not.
    const T* Address() const { return _object; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() {
        _object = nullptr;
        _life.reset();
    }

private:
    T* _object = nullptr;
    std::weak_ptr<const LifeToken> _life;

    template <class U>
    friend class Ref;
};

// The dynamic cast of a handle: none unless the object is alive and of type To.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace Engine
