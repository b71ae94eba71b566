/*
 * Listens to three UI events for as long as the object lives and notes each one twice: its name
 * goes into a journal owned by the caller, its sender's address into a list of its own. Handing it
 * the state machines' journal puts posts and state changes into one sequence, so a test can check
 * their relative order.
 */
#pragma once
// Records the UI's posts on the event bus into a journal, with who sent them.

#include <string>
#include <vector>

#include "core/Events/EventAggregator.h"
#include "core/Events/GameEvents.h"

namespace UiTest {

class EventSpy {
public:
    explicit EventSpy(std::vector<std::string>& journal) : _journal(journal) {
        using Core::Events::EventAggregator;
        EventAggregator::Subscribe<Core::Events::GameStartEvent>(this, &EventSpy::OnGameStart);
        EventAggregator::Subscribe<Core::Events::StartFightEvent>(this, &EventSpy::OnStartFight);
        EventAggregator::Subscribe<Core::Events::AddSolderInCellEvent>(this, &EventSpy::OnAddSolder);
    }
    ~EventSpy() {
        using Core::Events::EventAggregator;
        // The bus was given a bare `this`, so a handler left behind would be called on a destroyed
        // spy.
        EventAggregator::Unsubscribe<Core::Events::GameStartEvent>(this, &EventSpy::OnGameStart);
        EventAggregator::Unsubscribe<Core::Events::StartFightEvent>(this, &EventSpy::OnStartFight);
        EventAggregator::Unsubscribe<Core::Events::AddSolderInCellEvent>(this, &EventSpy::OnAddSolder);
    }
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;

    // Grows by one per event; the journal may hold state changes as well, so the indexes of the
    // two need not match.
    std::vector<const void*> senders;

private:
    void OnGameStart(const void* sender, const Core::Events::GameStartEvent&) { Record("GameStartEvent", sender); }
    void OnStartFight(const void* sender, const Core::Events::StartFightEvent&) { Record("StartFightEvent", sender); }
    void OnAddSolder(const void* sender, const Core::Events::AddSolderInCellEvent&) {
        Record("AddSolderInCellEvent", sender);
    }
    void Record(const char* event, const void* sender) {
        _journal.push_back(event);
        senders.push_back(sender);
    }

    std::vector<std::string>& _journal;
};

}  // namespace UiTest
