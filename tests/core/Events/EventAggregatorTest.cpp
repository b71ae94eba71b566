/*
 * Checks a static event hub that keeps a list of handlers for each event class and calls them
 * synchronously from Post. Listeners write their names into a shared journal, so the order and
 * number of calls can be compared as one list. An optional action inside the handler lets a test
 * subscribe, unsubscribe, post or throw in the middle of a post. Together the tests fix the rule
 * that a running post keeps the handlers it started with, while changes count from the next one.
 */
#include "core/Events/EventAggregator.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Events/GameEvents.h"

namespace {

using Core::Events::AddSolderInCellEvent;
using Core::Events::EventAggregator;
using Core::Events::FinishFightEvent;
using Core::Events::GameFinishEvent;
using Core::Events::ObstecalTriggerEvent;
using Core::Events::StartFightEvent;
using Core::Events::UpgradeSolderInCellEvent;
using Journal = std::vector<std::string>;

// Writes its name into the journal for every event it handles; `action` runs inside the handler.
class Listener {
public:
    Listener(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}

    // The name is written before the action runs, so a nested post appears after its cause in the
    // journal and a throwing handler still leaves its mark.
    void OnStartFight(const void*, const StartFightEvent&) {
        _journal.push_back(_name);
        // Calling an empty std::function throws, so a listener without an action has to skip it.
        if (action) {
            action();
        }
    }
    // Does not run the action, which lets an action post this event without calling itself again.
    void OnGameFinish(const void*, const GameFinishEvent&) { _journal.push_back(_name + ".finish"); }

    std::function<void()> action;

private:
    std::string _name;
    // A reference, so several listeners write into one list and their relative order is kept.
    Journal& _journal;
};

class EventAggregatorTest : public ::testing::Test {
protected:
    static void PostStartFight() { EventAggregator::Post(nullptr, StartFightEvent{}); }

    // Declared before the listeners, which keep a reference to it.
    Journal journal;
    Listener first{"first", journal};
    Listener second{"second", journal};
};

TEST_F(EventAggregatorTest, SubscribersRunInSubscriptionOrder) {
    PostStartFight();  // no subscribers yet: nothing happens
    // The second listener goes in first, so the expected order can come only from the order of
    // subscribing.
    EventAggregator::Subscribe<StartFightEvent>(&second, &Listener::OnStartFight);
    EventAggregator::Subscribe<StartFightEvent>(&first, &Listener::OnStartFight);

    PostStartFight();

    EXPECT_EQ(journal, (Journal{"second", "first"}));
}

// The list is first, second, first. Removing the last match leaves first, second; removing the
// earliest would leave second, first, which the final check would catch.
TEST_F(EventAggregatorTest, SameHandlerTwiceRunsTwiceAndOneUnsubscribeRemovesTheLastEntry) {
    EventAggregator::Subscribe<StartFightEvent>(&first, &Listener::OnStartFight);
    EventAggregator::Subscribe<StartFightEvent>(&second, &Listener::OnStartFight);
    EventAggregator::Subscribe<StartFightEvent>(&first, &Listener::OnStartFight);
    PostStartFight();
    EXPECT_EQ(journal, (Journal{"first", "second", "first"}));

    journal.clear();
    EventAggregator::Unsubscribe<StartFightEvent>(&first, &Listener::OnStartFight);
    PostStartFight();
    EXPECT_EQ(journal, (Journal{"first", "second"}));
}

TEST_F(EventAggregatorTest, UnsubscribingWhatIsNotSubscribedDoesNothing) {
    // Unsubscribing from a list with no entries must pass quietly as well.
    EventAggregator::Unsubscribe<StartFightEvent>(&first, &Listener::OnStartFight);
    EventAggregator::Subscribe<StartFightEvent>(&first, &Listener::OnStartFight);

    // Another receiver, or the same receiver's handler of another event class: neither matches.
    EventAggregator::Unsubscribe<StartFightEvent>(&second, &Listener::OnStartFight);
    EventAggregator::Unsubscribe<GameFinishEvent>(&first, &Listener::OnGameFinish);
    PostStartFight();

    EXPECT_EQ(journal, (Journal{"first"}));
}

// Both listeners are subscribed, but only the one for the posted class may run.
TEST_F(EventAggregatorTest, EachEventClassHasItsOwnList) {
    EventAggregator::Subscribe<StartFightEvent>(&first, &Listener::OnStartFight);
    EventAggregator::Subscribe<GameFinishEvent>(&second, &Listener::OnGameFinish);

    EventAggregator::Post(this, GameFinishEvent{});

    EXPECT_EQ(journal, (Journal{"second.finish"}));
}

TEST_F(EventAggregatorTest, HandlerThatUnsubscribesItselfRunsNowButNotNextTime) {
    EventAggregator::Subscribe<StartFightEvent>(&first, &Listener::OnStartFight);
    EventAggregator::Subscribe<StartFightEvent>(&second, &Listener::OnStartFight);
    // The handler takes itself off the list while that list is being run. The listener after it
    // must be neither skipped nor called twice.
    first.action = [this] { EventAggregator::Unsubscribe<StartFightEvent>(&first, &Listener::OnStartFight); };

    PostStartFight();
    PostStartFight();

    // The first post gives first, second; the next gives only second.
    EXPECT_EQ(journal, (Journal{"first", "second", "second"}));
}

TEST_F(EventAggregatorTest, ChangesDuringAPostApplyFromTheNextPost) {
    // Has its own name in the journal, so a call made too early would be seen.
    Listener late{"late", journal};
    EventAggregator::Subscribe<StartFightEvent>(&first, &Listener::OnStartFight);
    EventAggregator::Subscribe<StartFightEvent>(&second, &Listener::OnStartFight);
    first.action = [&] {
        EventAggregator::Unsubscribe<StartFightEvent>(&second, &Listener::OnStartFight);
        EventAggregator::Subscribe<StartFightEvent>(&late, &Listener::OnStartFight);
        // Clears itself so that the second post does not repeat the changes.
        first.action = nullptr;
    };

    PostStartFight();
    // The second listener was removed before its turn and still runs, while the late one was added
    // and does not: the post works on the list as it was at the start.
    EXPECT_EQ(journal, (Journal{"first", "second"}));

    journal.clear();
    PostStartFight();
    EXPECT_EQ(journal, (Journal{"first", "late"}));
}

TEST_F(EventAggregatorTest, NestedPostRunsAllItsHandlersBeforeTheOuterPostContinues) {
    EventAggregator::Subscribe<StartFightEvent>(&first, &Listener::OnStartFight);
    EventAggregator::Subscribe<StartFightEvent>(&second, &Listener::OnStartFight);
    EventAggregator::Subscribe<GameFinishEvent>(&first, &Listener::OnGameFinish);
    EventAggregator::Subscribe<GameFinishEvent>(&second, &Listener::OnGameFinish);
    // Posts from inside a handler, so the inner event is sent while the outer one still has the
    // second listener to reach.
    first.action = [this] { EventAggregator::Post(&first, GameFinishEvent{}); };

    PostStartFight();

    // Both finish handlers come before the outer post moves on to the second listener: nested
    // events are delivered at once, not queued.
    EXPECT_EQ(journal, (Journal{"first", "first.finish", "second.finish", "second"}));
}

TEST_F(EventAggregatorTest, ErrorInAHandlerStopsThePostAndReachesThePoster) {
    EventAggregator::Subscribe<StartFightEvent>(&first, &Listener::OnStartFight);
    EventAggregator::Subscribe<StartFightEvent>(&second, &Listener::OnStartFight);
    first.action = [] { throw std::runtime_error("handler failed"); };

    EXPECT_THROW(PostStartFight(), std::runtime_error);
    // The second listener comes after the failing one and is not reached.
    EXPECT_EQ(journal, (Journal{"first"}));

    // With the error gone, a further post must reach both listeners, which shows that the
    // exception left the subscriptions intact.
    first.action = nullptr;
    journal.clear();
    PostStartFight();
    EXPECT_EQ(journal, (Journal{"first", "second"}));
}

TEST_F(EventAggregatorTest, HandlersReceiveTheSenderAndTheEventFields) {
    struct Arena {
        const void* sender = nullptr;
        UpgradeSolderInCellEvent upgrade;
        std::vector<bool> results;
        // Starts as true so that only a handled event without a soldier can turn it false.
        bool soldierGiven = true;

        void OnUpgrade(const void* from, const UpgradeSolderInCellEvent& e) {
            // Only this handler keeps the sender, so the later posts do not overwrite it.
            sender = from;
            upgrade = e;
        }
        void OnFinishFight(const void*, const FinishFightEvent& e) { results.push_back(e.Win); }
        void OnObstacle(const void*, const ObstecalTriggerEvent& e) {
            soldierGiven = static_cast<bool>(e.CurentSolder);
        }
    } arena;
    EventAggregator::Subscribe<UpgradeSolderInCellEvent>(&arena, &Arena::OnUpgrade);
    EventAggregator::Subscribe<FinishFightEvent>(&arena, &Arena::OnFinishFight);
    EventAggregator::Subscribe<ObstecalTriggerEvent>(&arena, &Arena::OnObstacle);
    // Only its address matters; it stands for whoever posts.
    const int poster = 0;

    EventAggregator::Post(&poster, UpgradeSolderInCellEvent{Core::Storage::TypeSolder::Th_pink, 4});
    EventAggregator::Post(&poster, FinishFightEvent{true});
    EventAggregator::Post(&poster, FinishFightEvent{false});
    EventAggregator::Post(&poster, ObstecalTriggerEvent{});  // a local battle carries no soldier

    EXPECT_EQ(arena.sender, &poster);
    EXPECT_EQ(arena.upgrade.CurentlevelSolder, Core::Storage::TypeSolder::Th_pink);
    EXPECT_EQ(arena.upgrade.NumberCell, 4);
    // Two posts of the same class arrive one by one and in order, each with its own field value.
    EXPECT_EQ(arena.results, (std::vector<bool>{true, false}));
    EXPECT_FALSE(arena.soldierGiven);
}

// The name Derived::OnAdd yields a pointer to a member of Base, while the receiver is a Derived.
// Subscribe and Unsubscribe have to accept that mixed pair.
TEST_F(EventAggregatorTest, HandlerInheritedFromABaseClassSubscribesThroughTheDerivedReceiver) {
    struct Base {
        int calls = 0;
        void OnAdd(const void*, const AddSolderInCellEvent&) { ++calls; }
    };
    struct Derived : Base {};
    Derived derived;
    EventAggregator::Subscribe<AddSolderInCellEvent>(&derived, &Derived::OnAdd);
    EventAggregator::Post(nullptr, AddSolderInCellEvent{});
    // The same pair has to match the stored entry again; if it did not, the second post would
    // raise the count to 2.
    EventAggregator::Unsubscribe<AddSolderInCellEvent>(&derived, &Derived::OnAdd);
    EventAggregator::Post(nullptr, AddSolderInCellEvent{});

    EXPECT_EQ(derived.calls, 1);
}

// Fills the lists of two event classes, since clearing just one of them would pass a test with a
// single class.
TEST_F(EventAggregatorTest, ClearAllForTestsEmptiesEveryList) {
    EventAggregator::Subscribe<StartFightEvent>(&first, &Listener::OnStartFight);
    EventAggregator::Subscribe<GameFinishEvent>(&first, &Listener::OnGameFinish);

    EventAggregator::ClearAllForTests();
    PostStartFight();
    EventAggregator::Post(nullptr, GameFinishEvent{});

    EXPECT_TRUE(journal.empty());
}

}  // namespace
