#pragma once
// Game time of the world: what a frame advanced, in scaled and unscaled seconds, and the frame
// rate policy the shells read. Every wait and tween runs on scaled time, which stands still while
// the time scale is 0. Owned by the World.

#include <cstdint>

namespace Engine {

class GameTime {
public:
    // Scaled seconds of the current frame.
    float deltaTime() const { return _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled seconds since the world started, at the start of the current frame.
    double time() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }
    // Number of frames begun so far; the first frame is 1.
    int64_t frameCount() const { return _frameCount; }

    float timeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    // Frame-rate policy for the window shells; -1 means the platform default.
    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int vSyncCount() const { return _vSyncCount; }
    void SetVSyncCount(int count) { _vSyncCount = count < 0 ? 0 : count; }

    void BeginFrame(double unscaledSeconds);

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    int64_t _frameCount = 0;
    float _timeScale = 1.0f;
    int _targetFrameRate = -1;
    int _vSyncCount = 1;
};

}  // namespace Engine
