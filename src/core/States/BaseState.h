#pragma once
// Base of every concrete state: keeps the back-link and the optional completion callback.
// Concrete states override State, Enter and Exit; Prepare does nothing unless overridden.
//
// Lifetimes: the back-link is a non-owning pointer to a machine that, like the state itself, is a
// single instance living for the whole run.

#include <functional>

#include "core/States/IState.h"

namespace Core::States {

template <class T>
class BaseState : public IState<T> {
public:
    BaseState(const BaseState&) = delete;
    BaseState& operator=(const BaseState&) = delete;

    T State() const override = 0;
    void Enter() override = 0;
    void Exit() override = 0;
    void Prepare() override {}

    IStateMachine<T>* stateMachine() const override { return _stateMachine; }
    void SetStateMachine(IStateMachine<T>* stateMachine) override { _stateMachine = stateMachine; }

    void IninCompletationStateCallback(std::function<void()> completationCallback) override {
        _stateCompletationCallback = std::move(completationCallback);
    }

protected:
    BaseState() = default;

    // Invokes the stored callback, if any. A copy runs, so the callback may replace itself.
    virtual void CompleteState() {
        if (_stateCompletationCallback) {
            const auto callback = _stateCompletationCallback;
            callback();
        }
    }

private:
    std::function<void()> _stateCompletationCallback;
    IStateMachine<T>* _stateMachine = nullptr;
};

}  // namespace Core::States
