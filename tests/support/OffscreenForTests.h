#pragma once
// A fixture for the tests that draw: one hidden GL context and renderer, made on first use and
// kept for the test program's life. Where no display can be had (no DISPLAY, no Xvfb) the test
// skips and says why; a display without a working OpenGL ES 3.0 fails it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/VirtualDisplay.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace TestSupport {

// Mesa's driver keeps allocations it never frees and is unloaded before the leak checker looks,
// which then blames them on the test: while one of these lives, the leak checker looks away.
class IgnoreGlDriverLeaks {
public:
#if defined(__SANITIZE_ADDRESS__)
    IgnoreGlDriverLeaks() {
        __lsan_disable();
    }
    ~IgnoreGlDriverLeaks() {
        __lsan_enable();
    }
#else
    IgnoreGlDriverLeaks() = default;
#endif
    IgnoreGlDriverLeaks(const IgnoreGlDriverLeaks&) = delete;
    IgnoreGlDriverLeaks& operator=(const IgnoreGlDriverLeaks&) = delete;
};

class OffscreenTest : public ::testing::Test {
protected:
    IgnoreGlDriverLeaks ignoreDriverLeaks;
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
