/*
 * Puts level reports into a queue that a routine started in the constructor empties one event at a
 * time. The overrides add to the back through Enqueue and SendQueued takes from the front, so
 * events leave in the order they were reported. Both sides share the queue object, and its open
 * flag, cleared by the destructor, is what ends the routine.
 */
#include "analytics/GameAnalyticsManager.h"

#include "analytics/AnalyticEvents.h"
#include "core/Tools/RoutineManager.h"
#include "platform/base/Log.h"

namespace Core::Analytics {

namespace {

// The queue is taken by value so the routine keeps it alive after the manager is gone.
template <class Queue>
Engine::Routine SendQueued(std::shared_ptr<Queue> queue) {
    while (queue->open) {
        // An empty queue is looked at again each frame. Three reports made together then leave
        // after about 2, 4 and 6 seconds.
        if (queue->events.empty()) {
            co_await Engine::NextFrame{};
            continue;
        }
        co_await Engine::WaitForSeconds{GameAnalyticsManager::SendInterval};
        // The manager may have gone during the wait, closing and clearing the queue; front() on an
        // empty deque would be undefined.
        if (!queue->open || queue->events.empty()) {
            continue;
        }
        // Moved out first, because pop_front destroys the element.
        EventData event = std::move(queue->events.front());
        queue->events.pop_front();
        Engine::Log::Info("track event");
        queue->client->NewDesignEvent(event.Name, std::move(event.CustomFields), false);
    }
}

}  // namespace

GameAnalyticsManager::GameAnalyticsManager(Engine::GameAnalyticsClient& gameAnalytics)
    : _queue(std::make_shared<Queue>(Queue{&gameAnalytics, {}, true})) {
    Tools::RoutineManager::StartRoutine(SendQueued(_queue));
}

GameAnalyticsManager::~GameAnalyticsManager() {
    _queue->open = false;
    _queue->events.clear();
}

void GameAnalyticsManager::Enqueue(std::string name, int32_t level) {
    _queue->events.push_back({std::move(name), {{Level, level}}});
}

void GameAnalyticsManager::LevelStarted(int32_t level) {
    Enqueue(LevelStartedString, level);
}
void GameAnalyticsManager::LevelFinished(int32_t level) {
    Enqueue(LevelFinishedString, level);
}
void GameAnalyticsManager::LevelNStarted(int32_t level) {
    Enqueue(LevelNStartedName(level), level);
}
void GameAnalyticsManager::LevelNFinished(int32_t level) {
    Enqueue(LevelNFinishedName(level), level);
}
void GameAnalyticsManager::LevelFail(int32_t level) {
    Enqueue(LevelFailString, level);
}
void GameAnalyticsManager::LevelRestart(int32_t level) {
    Enqueue(LevelRestartString, level);
}

}  // namespace Core::Analytics
