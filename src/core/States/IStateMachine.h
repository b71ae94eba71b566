#pragma once
// A table from an enumeration key to a state; switching exits the current state and enters the
// new one. The machine observes its states and never owns them.

#include <stdexcept>
#include <string>
#include <vector>

#include "core/States/IState.h"

namespace Core::States {

// Raised by SwitchToState for a key with no registered state; the machine is left untouched.
class MissingStateError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

template <class T>
class IStateMachine {
public:
    virtual ~IStateMachine() = default;

    // The current state; null before the first switch.
    virtual IState<T>* Current() const = 0;
    // Throws MissingStateError when no state is registered under `state`.
    virtual void SwitchToState(T state) = 0;
    // Registers `state` under its key, replacing any state with that key. Sets no back-link.
    virtual void AddState(IState<T>* state) = 0;
    // Exits the current state, then registers exactly `states` and links them back to this machine.
    virtual void InitiateStateMachine(const std::vector<IState<T>*>& states) = 0;
};

}  // namespace Core::States
