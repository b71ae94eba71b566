#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/render/gl/GlProgram.h"
#include "support/OffscreenForTests.h"

namespace {

using Engine::Render::GlProgram;

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
out vec4 vColour;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColour = vec4(1.0);
}
)";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

class GlProgramTest : public TestSupport::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (offscreen != nullptr) {
            offscreen->MakeCurrent();
        }
    }
};

TEST_F(GlProgramTest, AWorkingProgramIsUsedAndFindsItsUniforms) {
    const GlProgram program(kVertex, kFragment);
    EXPECT_NO_THROW(program.Use());
    EXPECT_GE(program.Uniform("uViewProjection"), 0);
    EXPECT_EQ(program.Uniform("uMissing"), -1);
    EXPECT_NE(program.id(), 0u);
}

TEST_F(GlProgramTest, AFaultIsToldAtTheFirstUseAndEveryLaterOne) {
    struct Case {
        const char* what;
        const char* vertex;
        const char* fragment;
        const char* error;  // part of the message
    };
    const Case cases[] = {
        {"vertex", "#version 300 es\nvoid main() { gl_Position = nothing; }\n", kFragment,
         "vertex shader does not compile"},
        {"fragment", kVertex, "#version 300 es\nprecision mediump float;\nvoid main() { broken }\n",
         "fragment shader does not compile"},
        // Both compile; the fragment shader reads a value the vertex shader never writes.
        {"link", kVertex,
         "#version 300 es\nprecision mediump float;\nin vec3 vNormal;\nout vec4 fragColour;\n"
         "void main() { fragColour = vec4(vNormal, 1.0); }\n",
         "does not link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GlProgram program(c.vertex, c.fragment);  // made without a word: the driver may still be at it
        for (int use = 0; use < 2; ++use) {
            try {
                program.Use();
                ADD_FAILURE() << "no error at use " << use;
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
            }
        }
    }
}

}  // namespace
