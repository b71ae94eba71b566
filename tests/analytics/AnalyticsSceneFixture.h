#pragma once
// A world with the analytics service clients over a memory sink and a memory key-value store,
// stepped at 60 frames per second.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DISimple/ServiceLocator.h"
#include "platform/AnalyticsServices.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/World.h"

namespace TestSupport {

class AnalyticsScene : public ::testing::Test {
protected:
    AnalyticsScene() { Core::DISimple::ServiceLocator::ResetForTests(); }
    ~AnalyticsScene() override {
        world.Clear();
        Core::DISimple::ServiceLocator::ResetForTests();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(1.0f / 60.0f);
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The events one service received, in order, without its start-up calls.
    std::vector<std::string> Events(const std::string& service) const {
        std::vector<std::string> events;
        for (const auto& record : StartUpFree(service)) {
            events.push_back(record.event);
        }
        return events;
    }
    std::vector<Engine::AnalyticsRecord> StartUpFree(const std::string& service) const {
        std::vector<Engine::AnalyticsRecord> records;
        for (const auto& record : sink.Records()) {
            if (record.service == service && record.event.rfind("hc_", 0) == 0) {
                records.push_back(record);
            }
        }
        return records;
    }

    Engine::World world;
    Engine::MemoryAnalyticsSink sink;
    Engine::AnalyticsServices services{sink, Engine::WorldGameClock()};
    Engine::MemoryKeyValueStore store;
};

}  // namespace TestSupport
