#pragma once
// The gameplay presenter's contract: what the game state, the level controller's button hooks and
// the tutorial call.

#include <glm/vec3.hpp>

#include "ui/MVP/IPresenter.h"

class GameplayScreenModel;

namespace Core::UI {
class GameplayScreenView;
}

namespace Core::MVP {

class GameScreenProxyView;

class IGameplayScreenPresenter : public IPresenter<GameplayScreenModel, GameScreenProxyView, UI::GameplayScreenView> {
public:
    virtual void SetAdditionalFreeSoldiersFromTheLevel(bool status) = 0;
    virtual void SetlevelProgress(bool status) = 0;
    virtual void SetButtonFight(bool status) = 0;
    virtual void SetButtonAddSolder(bool status) = 0;
    virtual void OnFightingStart() = 0;
    virtual void OnAddSolder() = 0;
    virtual void ShowAddSoldierTutor() = 0;
    // x and y of `viewportPos` (0..1 across the camera's view) are used.
    virtual void ShowMergeTutor(const glm::vec3& viewportPos) = 0;
    virtual void StopTutor() = 0;
};

}  // namespace Core::MVP
