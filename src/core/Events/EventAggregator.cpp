/*
 * Keeps one clear function for each subscribed event class, so all handler lists can be emptied
 * without naming their types here.
 */
#include "core/Events/EventAggregator.h"

#include <vector>

namespace Core::Events {

namespace {
std::vector<void (*)()>& ClearFunctions() {
    // A function-local static is built on first use, so even a subscription made during static
    // initialisation finds it ready.
    static std::vector<void (*)()> functions;
    return functions;
}
}  // namespace

void EventAggregator::RegisterClear(ClearFunction clear) {
    ClearFunctions().push_back(clear);
}

void EventAggregator::ClearAllForTests() {
    for (const ClearFunction clear : ClearFunctions()) {
        clear();
    }
}

}  // namespace Core::Events
