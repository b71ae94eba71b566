#pragma once
// The world's index of awake components by type: one list per type that has been searched for,
// filled from the awake components at the first search and then kept as components wake and
// retire, so a search by type walks the components of that type only, never the whole scene.
// Each list keeps waking order. The lists point at components the world owns through their
// objects; a retired component leaves every list before its memory is freed.
// Does not look at activity or enabled flags: the search filters those.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

namespace detail {
std::size_t NextTypeSlot();

// A small number per type, the same for the whole run.
template <class T>
std::size_t TypeSlot() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
}
}  // namespace detail

class ComponentIndex {
public:
    struct Entry {
        std::uint64_t serial;  // the component's waking serial: the list's order
        Component* component;  // nullptr once retired, until the list is compacted
        void* typed;           // the component as the list's type (an interface may sit elsewhere)
    };

    // The list of components of type T, built from `awake` (waking order) on first use.
    template <class T>
    const std::vector<Entry>& Of(const std::vector<Component*>& awake) {
        List& list = Slot(detail::TypeSlot<T>());
        if (list.cast == nullptr) {
            list.cast = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
            Fill(list, awake);
        }
        return list.entries;
    }

    // A component woke with this serial (higher than every earlier one).
    void Add(Component& component, std::uint64_t serial);
    // A component retired: it leaves every list.
    void Remove(const Component& component, std::uint64_t serial);
    // Drops the slots retired components left.
    void Compact();

private:
    struct List {
        void* (*cast)(Component&) = nullptr;  // the component as T, or nullptr
        std::vector<Entry> entries;
        bool gaps = false;
    };

    List& Slot(std::size_t slot);
    static void Fill(List& list, const std::vector<Component*>& awake);

    std::vector<List> _lists;  // by type slot; a list without `cast` was never asked for
};

}  // namespace Engine
