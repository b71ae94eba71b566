#pragma once
// The handler list of one event class. Every event class gets its own static list, created
// empty and living for the whole run. Handlers take the sender (the posting object, identity
// only) and the event; the event is transient, so a handler must not keep a reference to it.

#include "platform/scene/Action.h"

namespace Core::Events {

template <class TEvent>
struct EventHolder {
    // Constant-initialised, so a list is usable from any static initialiser.
    static constinit inline Engine::Action<const void*, const TEvent&> Event{};
};

}  // namespace Core::Events
