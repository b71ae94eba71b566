#pragma once
// A fixture for the tests that draw: one hidden GL context and renderer, made on first use and
// kept for the test program's life. Where no display can be had (no DISPLAY, no Xvfb) the test
// skips and says why; a display without a working OpenGL ES 3.0 fails it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Screenshot.h"
#include "platform/render/VirtualDisplay.h"

namespace TestSupport {

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string noDisplay = Engine::Render::VirtualDisplay::Ensure();
        if (!noDisplay.empty()) {
            GTEST_SKIP() << noDisplay;
        }
        static std::unique_ptr<Engine::Render::OffscreenRenderer> shared;
        if (!shared) {
            shared = std::make_unique<Engine::Render::OffscreenRenderer>();
        }
        offscreen = shared.get();
    }

    Engine::Render::OffscreenRenderer* offscreen = nullptr;
};

}  // namespace TestSupport
