#pragma once
// Keeps the running routines of a world and resumes them at their points of the frame. Owned by
// the World; it owns the coroutine frames it was handed and destroys each when its routine ends
// or is stopped. Stopping a routine from inside itself is safe: its frame is destroyed once it
// has suspended.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace Engine {

class Component;
class GameTime;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait and keeps it if it did not end there.
    RoutineHandle Start(Component& owner, Routine routine, const GameTime& time);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);

    // The routine step of the frame: next-frame, seconds and condition waits.
    void ResumeFrameWaits(const GameTime& time);
    // After rendering: end-of-frame waits begun before this call.
    void ResumeEndOfFrame(const GameTime& time);

    std::size_t RunningCount() const;
    bool IsRunning(RoutineHandle handle) const;

private:
    struct Task {
        uint64_t id = 0;
        const Component* owner = nullptr;
        Ref<Component> ownerRef;
        Routine::Handle handle;
        int64_t waitFrame = 0;  // frame in which the current wait began
        double waitStart = 0.0;
        bool running = false;
        bool finished = false;
    };

    bool IsReady(const Task& task, const GameTime& time) const;
    void Resume(Task& task, const GameTime& time);
    void Finish(Task& task);
    void Sweep();

    std::vector<std::unique_ptr<Task>> _tasks;
    uint64_t _nextId = 1;
    int _passDepth = 0;
};

}  // namespace Engine
