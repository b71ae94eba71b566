/*
 * Holds the component and asset types that content files may name, and runs the rules added for
 * them. Types enter through AddUnique, which keeps names and C++ types unique within each list,
 * and the Find methods search those lists from the front. A pointer they return points into the
 * vector, so a later registration of the same kind can move the entry and leave it dangling.
 */
#include "platform/content/ContentRegistry.h"

#include <stdexcept>

namespace Engine {

namespace {

template <class Types>
auto FindByName(const Types& types, std::string_view name) -> decltype(&types.front()) {
    for (const auto& type : types) {
        if (type.name == name) {
            return &type;
        }
    }
    return nullptr;
}

template <class Types>
auto FindByType(const Types& types, std::type_index index) -> decltype(&types.front()) {
    for (const auto& type : types) {
        if (type.type == index) {
            return &type;
        }
    }
    return nullptr;
}

template <class Types, class Type>
void AddUnique(Types& types, Type type, const char* kind) {
    if (type.name.empty()) {
        throw std::logic_error(std::string(kind) + " type registered without a name");
    }
    // Both searches come before push_back, so a refused type leaves the list unchanged. Components
    // and assets have separate lists, so one name may serve both.
    if (FindByName(types, type.name) != nullptr) {
        throw std::logic_error(std::string(kind) + " type name " + type.name + " registered twice");
    }
    if (FindByType(types, type.type) != nullptr) {
        throw std::logic_error(std::string(kind) + " type registered twice, the second time as " + type.name);
    }
    types.push_back(std::move(type));
}

}  // namespace

void ContentRegistry::AddComponentType(ComponentType type) {
    AddUnique(_components, std::move(type), "component");
}

void ContentRegistry::AddAssetType(AssetType type) {
    AddUnique(_assets, std::move(type), "asset");
}

const ContentRegistry::ComponentType* ContentRegistry::FindComponent(std::string_view name) const {
    return FindByName(_components, name);
}

const ContentRegistry::ComponentType* ContentRegistry::FindComponent(std::type_index type) const {
    return FindByType(_components, type);
}

const ContentRegistry::AssetType* ContentRegistry::FindAsset(std::string_view name) const {
    return FindByName(_assets, name);
}

const ContentRegistry::AssetType* ContentRegistry::FindAsset(std::type_index type) const {
    return FindByType(_assets, type);
}

ContentRegistry::Verdict ContentRegistry::CheckRules(const Component& component) const {
    // typeid gives the object's concrete type, so the rules are matched once per such type and
    // then reused. The stored pointers go into _componentRules, which is why AddRule clears this
    // map: its push_back may move the rules.
    auto [found, isNew] = _componentRulesByType.try_emplace(std::type_index(typeid(component)));
    if (isNew) {
        for (const ComponentRule& rule : _componentRules) {
            if (rule.applies(component)) {
                found->second.push_back(&rule);
            }
        }
    }
    for (const ComponentRule* rule : found->second) {
        if (Verdict fault = rule->check(component)) {
            return fault;
        }
    }
    return {};
}

ContentRegistry::Verdict ContentRegistry::CheckRules(const Asset& asset) const {
    // No filter is needed first: the wrapper made by AddRule returns an empty verdict for an asset
    // of another type.
    for (const auto& rule : _assetRules) {
        if (Verdict fault = rule(asset)) {
            return fault;
        }
    }
    return {};
}

}  // namespace Engine
