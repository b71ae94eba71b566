#include "platform/scene/ComponentIndex.h"

#include <algorithm>
#include <atomic>

#include "platform/scene/Component.h"

namespace Engine {

namespace detail {
std::size_t NextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
}  // namespace detail

ComponentIndex::List& ComponentIndex::Slot(std::size_t slot) {
    if (slot >= _lists.size()) {
        _lists.resize(slot + 1);
    }
    return _lists[slot];
}

void ComponentIndex::Fill(List& list, const std::vector<Component*>& awake) {
    for (Component* component : awake) {
        if (component == nullptr) {
            continue;
        }
        if (void* typed = list.cast(*component)) {
            list.entries.push_back({component->_wakeSerial, component, typed});
        }
    }
}

void ComponentIndex::Add(Component& component, std::uint64_t serial) {
    for (List& list : _lists) {
        if (list.cast == nullptr) {
            continue;
        }
        if (void* typed = list.cast(component)) {
            list.entries.push_back({serial, &component, typed});
        }
    }
}

void ComponentIndex::Remove(const Component& component, std::uint64_t serial) {
    for (List& list : _lists) {
        auto it = std::lower_bound(list.entries.begin(), list.entries.end(), serial,
                                   [](const Entry& e, std::uint64_t s) { return e.serial < s; });
        if (it != list.entries.end() && it->serial == serial && it->component == &component) {
            it->component = nullptr;
            it->typed = nullptr;
            list.gaps = true;
        }
    }
}

void ComponentIndex::Compact() {
    for (List& list : _lists) {
        if (list.gaps) {
            std::erase_if(list.entries, [](const Entry& e) { return e.component == nullptr; });
            list.gaps = false;
        }
    }
}

}  // namespace Engine
