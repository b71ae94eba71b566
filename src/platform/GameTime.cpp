#include "platform/GameTime.h"

namespace Engine {

void GameTime::BeginFrame(float unscaledSeconds) {
    if (unscaledSeconds < 0.0f) {
        unscaledSeconds = 0.0f;
    }
    _unscaledDeltaTime = unscaledSeconds;
    _deltaTime = unscaledSeconds * _timeScale;
    _unscaledTime += unscaledSeconds;
    _time += _deltaTime;
    ++_frameCount;
}

}  // namespace Engine
