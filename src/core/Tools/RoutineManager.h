#pragma once
// The timer facility: runs routines and delayed actions on one scene object that it creates on
// first use, in the current world. The object is made again when it has been destroyed; routines
// started on a destroyed instance stop with it, so a pending delayed action is then dropped.

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace Tools {

class RoutineManager final : public Engine::Component {
public:
    // Waits `delay` seconds of game time, then runs `action` unless it is empty. Cannot be cancelled.
    // A NaN delay raises std::invalid_argument.
    static void DelayAction(float delay, std::function<void()> action);
    // Waits until the operation has completed, then runs `action` unless it is empty.
    static void ChainOfAction(Engine::AsyncOperation operation, std::function<void()> action);
    static void StartRoutine(Engine::Routine routine);

private:
    static RoutineManager& Instance();

    static inline Engine::Ref<RoutineManager> _instance;
};

}  // namespace Tools
