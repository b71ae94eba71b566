#pragma once
// How a class tells the DI container what its constructor takes:
//
//   class Wallet : public IWallet {
//   public:
//       using Dependencies = Engine::Deps<ILevelProgression, Engine::Id<LevelController, "LevelController">>;
//       Wallet(ILevelProgression& progression, LevelController& levelController);
//   };
//
// The container resolves the listed contracts left to right and passes each as a reference.
// Id<T, "name"> asks for the binding of T made under that identifier. A class without the
// declaration is built with its default constructor. Only declares; DiContainer.h builds.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace Engine {

// A string literal usable as a template argument.
template <std::size_t N>
struct FixedString {
    constexpr FixedString(const char (&text)[N]) { std::copy_n(text, N, value); }
    constexpr std::string_view View() const { return {value, N - 1}; }
    char value[N]{};
};

// The contract T as bound under `Identifier`.
template <class T, FixedString Identifier>
struct Id {};

template <class... Contracts>
struct Deps {};

namespace detail {

template <class D>
struct Dependency {
    using Type = D;
    static constexpr std::string_view identifier{};
};

template <class T, FixedString Identifier>
struct Dependency<Id<T, Identifier>> {
    using Type = T;
    static constexpr std::string_view identifier = Identifier.View();
};

}  // namespace detail

}  // namespace Engine
