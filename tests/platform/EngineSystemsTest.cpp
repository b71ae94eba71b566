#include <gtest/gtest.h>

#include "platform/EngineSystems.h"
#include "platform/InputState.h"
#include "platform/Physics.h"
#include "platform/Tweens.h"
#include "platform/World.h"

namespace {

TEST(EngineSystems, AGameWorldHasInputPhysicsAndTweens) {
    Engine::World world;
    Engine::AddEngineSystems(world);
    EXPECT_NE(world.System<Engine::InputState>(), nullptr);
    EXPECT_NE(world.System<Engine::Physics>(), nullptr);
    EXPECT_NE(world.System<Engine::Tweens>(), nullptr);
    world.Frame(1.0 / 60.0);
}

}  // namespace
