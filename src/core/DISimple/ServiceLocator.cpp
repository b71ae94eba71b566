/*
 * Keeps the untyped side of the locator, one map that the header's templates reach by contract
 * type. It takes no lock, so calls from several threads need ordering outside.
 */
#include "core/DISimple/ServiceLocator.h"

#include <unordered_map>

#include "platform/base/Log.h"

namespace Core::DISimple {

namespace {
std::unordered_map<std::type_index, void*>& Services() {
    // Built on first use, so registering works even while other static objects are being set up.
    static std::unordered_map<std::type_index, void*> services;
    return services;
}
}  // namespace

// The pointer arrives already converted to the contract's type, and Resolve casts it back to that
// same type, so key and pointer must belong together.
void ServiceLocator::Add(std::type_index contract, void* service, NameFunction name) {
    if (!Services().try_emplace(contract, service).second) {
        Engine::Log::Error("Service {0} already exist", name());
    }
}

void ServiceLocator::Remove(std::type_index contract, NameFunction name) {
    if (Services().erase(contract) == 0) {
        Engine::Log::Error("Service {0} did not exist", name());
    }
}

bool ServiceLocator::Contains(std::type_index contract) {
    return Services().contains(contract);
}

void* ServiceLocator::Find(std::type_index contract, NameFunction name) {
    const auto found = Services().find(contract);
    if (found == Services().end()) {
        Engine::Log::Error("Service {0} did not exist", name());
        return nullptr;
    }
    return found->second;
}

void ServiceLocator::ResetForTests() {
    Services().clear();
}

}  // namespace Core::DISimple
