#pragma once
// The game's state machine: a table from key to state plus the current state. Switches may nest:
// a state's Enter may switch its own machine, and the innermost switch decides the final state.
//
// Lifetimes: the machine does not own its states. They are single instances owned by the DI
// container for the whole run, so the table holds plain non-owning pointers.

#include <map>
#include <stdexcept>
#include <vector>

#include "core/States/IStateMachine.h"
#include "platform/base/Format.h"

namespace Core::States {

template <class T>
class BaseStateMachine : public IStateMachine<T> {
public:
    // Registers the states in order (a later duplicate key wins) without setting back-links.
    explicit BaseStateMachine(const std::vector<IState<T>*>& states = {}) {
        RequireStates(states);
        for (IState<T>* state : states) {
            _states[state->State()] = state;
        }
    }

    BaseStateMachine(const BaseStateMachine&) = delete;
    BaseStateMachine& operator=(const BaseStateMachine&) = delete;

    IState<T>* Current() const override { return _current; }

    void SwitchToState(T state) override {
        // Look up first, so a bad key leaves the current state running.
        const auto found = _states.find(state);
        if (found == _states.end()) {
            throw MissingStateError(Engine::Format("No state registered for key {0}", state));
        }
        IState<T>* next = found->second;
        if (_current != nullptr) {
            _current->Exit();
        }
        _current = next;
        next->Prepare();
        // A switch made from inside Prepare has already entered its own state; entering again
        // here would run Enter twice or enter a state that was just exited.
        if (_current != next) {
            return;
        }
        next->Enter();
    }

    void AddState(IState<T>* state) override {
        RequireState(state);
        _states[state->State()] = state;
    }

    void InitiateStateMachine(const std::vector<IState<T>*>& states) override {
        RequireStates(states);
        if (_current != nullptr) {
            _current->Exit();
            // Forget the exited state: it may not be registered any more, and the next switch
            // must not exit it a second time.
            _current = nullptr;
        }
        _states.clear();
        for (IState<T>* state : states) {
            _states[state->State()] = state;
            state->SetStateMachine(this);
        }
    }

private:
    static void RequireState(const IState<T>* state) {
        if (state == nullptr) {
            throw std::invalid_argument("A state machine cannot register a null state");
        }
    }
    // Checked before any change, so a bad array leaves the machine as it was.
    static void RequireStates(const std::vector<IState<T>*>& states) {
        for (const IState<T>* state : states) {
            RequireState(state);
        }
    }

    std::map<T, IState<T>*> _states;
    IState<T>* _current = nullptr;
};

}  // namespace Core::States
