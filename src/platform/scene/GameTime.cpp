#include "platform/scene/GameTime.h"

namespace Engine {

void GameTime::BeginFrame(double unscaledSeconds) {
    if (unscaledSeconds < 0.0) {
        unscaledSeconds = 0.0;
    }
    _unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    _deltaTime = static_cast<float>(unscaledSeconds * _timeScale);
    _unscaledTime += unscaledSeconds;
    _time += unscaledSeconds * _timeScale;
    ++_frameCount;
}

}  // namespace Engine
