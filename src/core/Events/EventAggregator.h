#pragma once
// The static typed event bus. Post calls every handler subscribed to the event class,
// synchronously and in subscription order, on a snapshot of the list taken when the post
// begins: a handler added during a post is not called by it, one removed is still called.
// Posts nest. An exception from a handler stops that post and reaches the poster.
// The bus holds handlers only; it owns neither the receivers nor the events.
// Does not queue, prioritise or filter events.

#include <type_traits>

#include "core/Events/EventHolder.h"

namespace Core::Events {

class EventAggregator {
public:
    template <class C, class TEvent>
    using Handler = void (C::*)(const void* sender, const TEvent& eventData);

    EventAggregator() = delete;

    // Appends the handler; an equal pair subscribed again runs twice per post.
    template <class TEvent, class C>
    static void Subscribe(std::type_identity_t<C>* receiver, Handler<C, TEvent> eventHandler) {
        Track<TEvent>();
        EventHolder<TEvent>::Event.Subscribe(receiver, eventHandler);
    }

    // Removes the last entry with the same receiver and handler; does nothing if there is none.
    template <class TEvent, class C>
    static void Unsubscribe(std::type_identity_t<C>* receiver, Handler<C, TEvent> eventHandler) {
        EventHolder<TEvent>::Event.Unsubscribe(receiver, eventHandler);
    }

    template <class TEvent>
    static void Post(const void* sender, const TEvent& eventData) {
        EventHolder<TEvent>::Event.Invoke(sender, eventData);
    }

    // Empties the list of every event class ever subscribed to. The bus outlives each test, so
    // test fixtures call this to start clean.
    static void ClearAllForTests();

private:
    using ClearFunction = void (*)();
    static void RegisterClear(ClearFunction clear);

    template <class TEvent>
    static void Track() {
        static const bool tracked = (RegisterClear([] { EventHolder<TEvent>::Event.Clear(); }), true);
        (void)tracked;
    }
};

}  // namespace Core::Events
