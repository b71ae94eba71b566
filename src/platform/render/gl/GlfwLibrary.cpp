#include "platform/render/gl/GlfwLibrary.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <GLFW/glfw3.h>

#include "platform/base/Log.h"
#include "platform/render/gl/GlDriverLeaks.h"

namespace Engine::Render {

namespace {

int holders = 0;
bool started = false;
bool exiting = false;
bool exitHandlerSet = false;
std::string lastError;

void Terminate() {
    KeepGlDriverLoaded();
    glfwTerminate();
    started = false;
}

// Runs at exit; a holder still alive then (a static one) terminates when it goes.
void TerminateAtExit() {
    exiting = true;
    if (started && holders == 0) {
        Terminate();
    }
}

void OnGlfwError(int code, const char* description) {
    lastError = description != nullptr ? description : "unknown error";
    Log::Warning("GLFW error {0}: {1}", code, lastError);
}

}  // namespace

GlfwLibrary::GlfwLibrary() {
    if (!started) {
        glfwSetErrorCallback(OnGlfwError);
        if (glfwInit() != GLFW_TRUE) {
            throw std::runtime_error("cannot start GLFW: " + lastError);
        }
        if (!exitHandlerSet) {
            exitHandlerSet = std::atexit(TerminateAtExit) == 0;
        }
        started = true;
    }
    ++holders;
}

GlfwLibrary::~GlfwLibrary() {
    if (--holders == 0 && exiting && started) {
        Terminate();
    }
}

}  // namespace Engine::Render
