#pragma once
// Action<Args...>: a multicast callback list in which a handler is identified by its receiving
// object together with its operation, so the same pair subscribed twice runs twice and one
// unsubscribe removes the last matching entry. Invocation walks a snapshot of the list: handlers
// added during a call are not called by it, removed ones still are. A receiver that is a world
// Object and has been destroyed is skipped instead of being called through a dangling pointer.
// Not thread-safe: everything runs on the main thread.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/scene/Object.h"

namespace Engine {

template <class... Args>
class Action {
public:
    using Function = std::function<void(Args...)>;

    template <class C>
    void Subscribe(C* receiver, void (C::*operation)(Args...)) {
        Entry entry = MakeEntry(receiver, operation);
        entry.function = [receiver, operation](Args... args) { (receiver->*operation)(args...); };
        Append(std::move(entry));
    }

    template <class C>
    void Unsubscribe(C* receiver, void (C::*operation)(Args...)) {
        RemoveLast(MakeEntry(receiver, operation));
    }

    // A plain function owned by `receiver`: identified by the receiver alone.
    void Subscribe(const void* receiver, Function function) {
        Entry entry;
        entry.receiver = receiver;
        entry.function = std::move(function);
        Append(std::move(entry));
    }

    void Unsubscribe(const void* receiver) {
        Entry key;
        key.receiver = receiver;
        RemoveLast(key);
    }

    void Invoke(Args... args) const {
        const auto snapshot = _entries;
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            if (entry.watchesLife) {
                const auto life = entry.life.lock();
                if (!life || !life->alive) {
                    continue;
                }
            }
            entry.function(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool Empty() const { return !_entries || _entries->empty(); }
    std::size_t Count() const { return _entries ? _entries->size() : 0; }
    void Clear() { _entries.reset(); }

private:
    using OperationBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        const void* receiver = nullptr;
        OperationBytes operation{};
        bool watchesLife = false;
        std::weak_ptr<const LifeToken> life;
        Function function;

        bool SameHandler(const Entry& other) const {
            return receiver == other.receiver && operation == other.operation;
        }
    };

    template <class C, class M>
    static Entry MakeEntry(C* receiver, M operation) {
        static_assert(sizeof(M) <= sizeof(OperationBytes), "member pointer does not fit the handler key");
        Entry entry;
        entry.receiver = static_cast<const void*>(receiver);
        std::memcpy(entry.operation.data(), &operation, sizeof(M));
        if constexpr (std::is_base_of_v<Object, C>) {
            entry.watchesLife = true;
            entry.life = static_cast<const Object*>(receiver)->WatchLife();
        }
        return entry;
    }

    // The list is replaced as a whole, so a call in progress keeps its own consistent snapshot.
    void Append(Entry entry) {
        auto next = _entries ? std::make_shared<std::vector<Entry>>(*_entries) : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(entry));
        _entries = std::move(next);
    }

    void RemoveLast(const Entry& key) {
        if (!_entries) {
            return;
        }
        for (auto it = _entries->rbegin(); it != _entries->rend(); ++it) {
            if (it->SameHandler(key)) {
                auto next = std::make_shared<std::vector<Entry>>(*_entries);
                next->erase(next->begin() + (std::distance(it, _entries->rend()) - 1));
                _entries = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const std::vector<Entry>> _entries;
};

}  // namespace Engine
