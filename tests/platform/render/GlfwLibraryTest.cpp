#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/VirtualDisplay.h"
#include "platform/scene/World.h"
#include "support/OffscreenForTests.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

// A benchmark or a tool opens a GL context, closes it and opens another: the second must draw
// as the first did, which it cannot when the driver was pinned across a terminate.
TEST(GlfwLibrary, ASecondContextOfTheProcessDrawsAfterTheFirstWent) {
    const std::string noDisplay = VirtualDisplay::Ensure();
    if (!noDisplay.empty()) {
        GTEST_SKIP() << noDisplay;
    }
    [[maybe_unused]] const TestSupport::IgnoreGlDriverLeaks ignoreDriverLeaks;
    World world;
    for (int context = 0; context < 3; ++context) {
        OffscreenRenderer offscreen;
        const Image image = offscreen.Render(world, {4, 4});
        ASSERT_EQ(image.rgba.size(), 4u * 4u * 4u) << "context " << context;
        EXPECT_EQ(image.rgba[2], static_cast<unsigned char>(Renderer::kSkyColour.b * 255.0f + 0.5f))
            << "context " << context;
    }
}

}  // namespace
