#include "platform/shell/ApplicationFocus.h"

namespace Engine {

std::optional<bool> ApplicationFocus::Update(bool hidden, bool focused) {
    const bool paused = hidden || !focused;
    if (paused == _paused) {
        return std::nullopt;
    }
    _paused = paused;
    return paused;
}

}  // namespace Engine
