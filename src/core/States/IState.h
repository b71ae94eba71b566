#pragma once
// One state of a machine keyed by the enumeration T. A state knows its machine through a
// back-link and usually finishes by switching that machine itself.
//
// Lifetimes: states and machines are single instances owned by the DI container and live for the
// whole run, so the back-link is a plain non-owning pointer.

#include <functional>

namespace Core::States {

template <class T>
class IStateMachine;

template <class T>
class IState {
public:
    virtual ~IState() = default;

    // The key under which the state is registered.
    virtual T State() const = 0;

    // The machine that switches this state; null until the machine is initiated with it.
    virtual IStateMachine<T>* stateMachine() const = 0;
    virtual void SetStateMachine(IStateMachine<T>* stateMachine) = 0;

    // Called by the machine just before Enter.
    virtual void Prepare() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;

    // Stores a callback for the state to invoke when it completes, replacing any earlier one.
    virtual void IninCompletationStateCallback(std::function<void()> completationCallback) = 0;
};

}  // namespace Core::States
