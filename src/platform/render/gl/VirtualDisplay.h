#pragma once
// Gives this process an X display to render offscreen on when it has none: starts a private
// Xvfb server (which picks a free display number itself) and points DISPLAY at it for the rest
// of the process; the server is stopped when the process exits. For tests, benchmarks and
// headless screenshots; a process that already has DISPLAY keeps it.
// Does not start a window manager or anything else.

#include <string>

namespace Engine::Render {

class VirtualDisplay {
public:
    // Empty when the process has a display (it had one, or one was started now); otherwise the
    // reason there is none (Xvfb missing or failing), to show to the user.
    static std::string Ensure();
};

}  // namespace Engine::Render
