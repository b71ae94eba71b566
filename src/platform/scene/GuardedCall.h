#pragma once
// Runs one component callback so that a broken handler is logged with the callback's and the
// object's names instead of unwinding through the frame; the engine's loops go on with the next.

#include <exception>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/base/Log.h"

namespace Engine {

template <class F>
void CallGuarded(Component& component, const char* callback, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("{0} of a component on {1} failed: {2}", callback, component.gameObject().name(), e.what());
    } catch (...) {
        Log::Error("{0} of a component on {1} failed with an unknown error", callback, component.gameObject().name());
    }
}

}  // namespace Engine
