#pragma once
// The one guard every callback into game code runs under (component and physics callbacks, UI
// pointer handlers, tween callbacks, routine steps, the world's systems): whatever the callback
// throws, a std::exception or anything else, becomes one error line and the caller goes on with
// the rest of its frame. Does not retry, rethrow or remember failures.

#include <exception>
#include <string_view>
#include <utility>

#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Engine {

// Runs `call`; true when it returned. On a throw, logs "<what> failed: <message>", where <what>
// is Format(pattern, args...) (formatted only then, so a guarded call costs nothing extra).
template <class F, class... Args>
bool CallGuarded(F&& call, std::string_view pattern, const Args&... args) {
    try {
        std::forward<F>(call)();
        return true;
    } catch (const std::exception& e) {
        Log::Error("{0} failed: {1}", Format(pattern, args...), e.what());
    } catch (...) {
        Log::Error("{0} failed with an unknown error", Format(pattern, args...));
    }
    return false;
}

}  // namespace Engine
