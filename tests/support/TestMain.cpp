// The test program's entry point. Between tests one listener puts every process-wide service
// back as a fresh start finds it, so no test sees what another left behind and no fixture
// repeats the resets by hand.

#include <gtest/gtest.h>

#include "core/DISimple/ServiceLocator.h"
#include "core/Events/EventAggregator.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace {

class GlobalServicesReset : public ::testing::EmptyTestEventListener {
public:
    static void Reset() {
        Core::Events::EventAggregator::ClearAllForTests();
        Core::DISimple::ServiceLocator::ResetForTests();
        Engine::Log::SetSink({});
        Engine::Log::SetLevel(Engine::LogLevel::Info);
        Engine::Random::InitState(Engine::Random::kDefaultSeed);
    }

private:
    // After the fixture is gone, so what its scene left on the bus is cleared too.
    void OnTestEnd(const ::testing::TestInfo&) override { Reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalServicesReset);
    return RUN_ALL_TESTS();
}
