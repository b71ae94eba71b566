#pragma once
// A value holder that tells its subscribers when the value is set.

#include "platform/scene/Action.h"

namespace Core::UI {

template <class T>
class IProperty {
public:
    virtual ~IProperty() = default;

    virtual T Value() const = 0;
    // Stores newValue and notifies, unless it equals the held value and force is false.
    virtual void SetValue(T newValue, bool force) = 0;
    virtual Engine::Action<T>& OnValueChanged() = 0;
};

}  // namespace Core::UI
