#pragma once
// The GameAnalytics back end: reports are queued, and one endless routine on the timer facility
// sends the oldest one every 2 seconds of game time while any are waiting. Events still queued
// when the manager goes are dropped. Observes the service client, which must outlive the
// manager; the routine holds the queue with it, so it ends harmlessly after the manager.

#include <deque>
#include <memory>
#include <string>

#include "analytics/IAnalytic.h"
#include "platform/services/AnalyticsServices.h"

namespace Core::Analytics {

struct EventData {
    std::string Name;
    Engine::AnalyticsParameters CustomFields;
};

class GameAnalyticsManager final : public IAnalytic {
public:
    static constexpr float SendInterval = 2.0f;  // seconds of game time

    // Starts the sending routine, so it needs a running world.
    explicit GameAnalyticsManager(Engine::GameAnalyticsClient& gameAnalytics);
    ~GameAnalyticsManager() override;
    GameAnalyticsManager(const GameAnalyticsManager&) = delete;
    GameAnalyticsManager& operator=(const GameAnalyticsManager&) = delete;

    void LevelStarted(int32_t level) override;
    void LevelFinished(int32_t level) override;
    void LevelNStarted(int32_t level) override;
    void LevelNFinished(int32_t level) override;
    void LevelFail(int32_t level) override;
    void LevelRestart(int32_t level) override;

    std::size_t QueuedCount() const { return _queue->events.size(); }

private:
    struct Queue {
        Engine::GameAnalyticsClient* client;
        std::deque<EventData> events;
        bool open = true;
    };

    void Enqueue(std::string name, int32_t level);

    std::shared_ptr<Queue> _queue;
};

}  // namespace Core::Analytics
