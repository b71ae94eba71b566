#pragma once
// A process-wide map from a contract type to one object, for the few objects the DI container
// does not construct. The key is the contract named at the call, never the object's run-time
// type, so the contract must always be spelled out: Register<IWallet>(&wallet).
// The locator holds non-owning pointers and never destroys what it holds; an owner that dies
// before the run ends unregisters first. Mistakes (registering twice, resolving or unregistering
// a missing contract) write an error line and carry on.

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/base/TypeName.h"

namespace Core::DISimple {

class ServiceLocator {
public:
    ServiceLocator() = delete;

    // Keeps the first registration when TService already has one; a null service is stored too.
    template <class TService>
    static void Register(std::type_identity_t<TService>* service) {
        Add(typeid(TService), service, &Engine::TypeName<TService>);
    }

    template <class TService>
    static void Unregister() {
        Remove(typeid(TService), &Engine::TypeName<TService>);
    }

    template <class TService>
    static bool IsServiceExist() {
        return Contains(typeid(TService));
    }

    // The registered service, or null (with an error line only when nothing was registered).
    template <class TService>
    static TService* Resolve() {
        return static_cast<TService*>(Find(typeid(TService), &Engine::TypeName<TService>));
    }

    // Forgets every entry. The locator outlives each test, so test fixtures call this.
    static void ResetForTests();

private:
    // The contract's name is only built when an error line needs it.
    using NameFunction = const std::string& (*)();

    static void Add(std::type_index contract, void* service, NameFunction name);
    static void Remove(std::type_index contract, NameFunction name);
    static bool Contains(std::type_index contract);
    static void* Find(std::type_index contract, NameFunction name);
};

}  // namespace Core::DISimple
