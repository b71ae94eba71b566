#pragma once
// Resumable routines on C++20 coroutines. A routine is a function returning Routine that
// suspends with one of the waits below; the world's scheduler resumes it at the right point of
// the frame:
//   co_await NextFrame{};          the routine step of the next frame
//   co_await EndOfFrame{};         after rendering, in this frame (or the next, if already past)
//   co_await WaitForSeconds{s};    the first later frame at which s seconds of scaled time passed
//   co_await WaitUntil{pred};      the first later frame at which pred() is true
//   co_await WaitFor{operation};   the first later frame at which the operation has completed
// A routine is started on a component (Component::StartCoroutine) and runs at once up to its
// first wait. It stops when it returns, when it is stopped through its handle, and when its
// component is destroyed or its object deactivated. Routines do not nest.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/Coroutine.h"

namespace Engine {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Hands the coroutine frame to the scheduler, which destroys it when the routine ends.
    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::NextFrame, 0.0, {}}}; }
};

struct EndOfFrame {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::EndOfFrame, 0.0, {}}}; }
};

// The waits that carry data have constructors on purpose: g++ 12 destroys an aggregate-initialised
// temporary inside a co_await expression twice.
struct WaitForSeconds {
    explicit WaitForSeconds(float delay) : seconds(delay) {}
    float seconds = 0.0f;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Seconds, seconds, {}}}; }
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : condition(std::move(predicate)) {}
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Until, 0.0, condition}}; }
};

// An operation that completes later (a load, a service start-up). Copies share one state; the
// side that does the work calls Complete, routines wait with WaitFor, and others may subscribe.
class AsyncOperation {
public:
    AsyncOperation() : _state(std::make_shared<State>()) {}

    bool isDone() const { return _state->done; }
    float progress() const { return _state->done ? 1.0f : _state->progress; }
    void SetProgress(float value) { _state->progress = value; }
    // Marks the operation done and runs the completion callbacks once, in order.
    void Complete();
    // Runs at once when the operation is already done.
    void OnCompleted(std::function<void()> callback);

private:
    struct State {
        bool done = false;
        float progress = 0.0f;
        std::vector<std::function<void()>> callbacks;
    };
    std::shared_ptr<State> _state;
};

struct WaitFor {
    explicit WaitFor(AsyncOperation awaited) : operation(std::move(awaited)) {}
    AsyncOperation operation;
    detail::WaitAwaiter operator co_await() const {
        return {{WaitKind::Until, 0.0, [op = operation] { return op.isDone(); }}};
    }
};

// Identifies a started routine; stale once the routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
