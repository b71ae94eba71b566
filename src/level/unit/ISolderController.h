#pragma once
// What the squad needs of any soldier unit: switching its run animation.

namespace Core::Gameplay {

class ISolderController {
public:
    virtual ~ISolderController() = default;
    virtual void MoveAnimation(bool isMoving) = 0;
};

}  // namespace Core::Gameplay
