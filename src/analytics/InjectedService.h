#pragma once
// The services of the analytics components arrive through the DI container before they wake.
// A component used without that injection raises std::logic_error naming itself and what it
// lacks, instead of reaching through a null pointer.

#include <stdexcept>
#include <string>

namespace Core::Analytics {

template <class T>
T& InjectedService(T* service, const char* component, const char* missing) {
    if (service == nullptr) {
        throw std::logic_error(std::string(component) + " was not injected: it has no " + missing +
                               " (inject it through the DI container before it wakes)");
    }
    return *service;
}

}  // namespace Core::Analytics
