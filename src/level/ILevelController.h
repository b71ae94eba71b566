#pragma once
// The level's hooks into the gameplay states: each state calls its pair on entry and exit.

namespace Core::Level {

class ILevelController {
public:
    virtual ~ILevelController() = default;
    virtual void OnPrepareStateEnter() = 0;
    virtual void OnPrepareStateExit() = 0;
    virtual void OnLobbyStateEnter() = 0;
    virtual void OnLobbyStateExit() = 0;
    virtual void OnGameStateEnter() = 0;
    virtual void OnGameStateExit() = 0;
    virtual void OnFinishStateEnter() = 0;
    virtual void OnFinishStateExit() = 0;
};

}  // namespace Core::Level
