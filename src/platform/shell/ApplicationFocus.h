#pragma once
// Whether the application counts as paused, as the window shells see it: hidden (minimised, a
// page in the background) or without the focus. Both shells pause and resume through it, so the
// game hears one pause per hiding however many window events come with it.

#include <optional>

namespace Engine {

class ApplicationFocus {
public:
    // The new pause state when it changed, else nothing.
    std::optional<bool> Update(bool hidden, bool focused);
    bool paused() const { return _paused; }

private:
    bool _paused = false;
};

}  // namespace Engine
