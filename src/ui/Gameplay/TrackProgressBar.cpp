/*
 * Copies the level controller's track progress into the fill image each LateUpdate, keeping no
 * value of its own; with no controller bound, it writes 0.
 */
#include "ui/Gameplay/TrackProgressBar.h"

#include "level/LevelController.h"
#include "platform/di/DiContainer.h"

namespace Core::UI {

void TrackProgressBar::Inject(Engine::DiContainer& container) {
    if (container.IsBound<Level::LevelController>(Level::LevelController::Identifier)) {
        Constructor(container.Resolve<Level::LevelController>(Level::LevelController::Identifier));
    }
}

void TrackProgressBar::LateUpdate() {
    if (_fill) {
        _fill->SetFillAmount(_level != nullptr ? _level->TrackProgress() : 0.0f);
    }
}

}  // namespace Core::UI
