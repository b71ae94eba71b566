#pragma once
// A component callback run under the one guard (platform/base/CallGuarded.h): a broken handler
// is logged with the callback's and the object's names instead of unwinding through the frame.

#include <utility>

#include "platform/base/CallGuarded.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Engine {

template <class F>
bool CallComponentGuarded(Component& component, const char* callback, F&& call) {
    return CallGuarded(std::forward<F>(call), "{0} of a component on {1}", callback, component.gameObject().name());
}

}  // namespace Engine
