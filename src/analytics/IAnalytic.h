#pragma once
// One analytics back end: the level reports the game makes, each with the level number.

#include <cstdint>

class IAnalytic {
public:
    virtual ~IAnalytic() = default;
    virtual void LevelStarted(int32_t level) = 0;
    virtual void LevelFinished(int32_t level) = 0;
    virtual void LevelNStarted(int32_t level) = 0;
    virtual void LevelNFinished(int32_t level) = 0;
    virtual void LevelFail(int32_t level) = 0;
    virtual void LevelRestart(int32_t level) = 0;
};
