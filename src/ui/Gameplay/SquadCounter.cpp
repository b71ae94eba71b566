/*
 * Each LateUpdate finds the runner's platform through the level controller, shows or hides the
 * body, writes the live count and moves the element over the platform. The last shown runner and
 * count carry over between frames, and Pop runs only when they reveal a change.
 */
#include "ui/Gameplay/SquadCounter.h"

#include <string>

#include "level/LevelController.h"
#include "level/PlayerPlatformController.h"
#include "platform/anim/Ease.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Camera.h"

namespace Core::UI {

void SquadCounter::Inject(Engine::DiContainer& container) {
    if (container.IsBound<Level::LevelController>(Level::LevelController::Identifier)) {
        Constructor(container.Resolve<Level::LevelController>(Level::LevelController::Identifier));
    }
}

bool SquadCounter::IsShown() const {
    return _body && _body->activeSelf();
}

void SquadCounter::LateUpdate() {
    if (!_body || !_label || !_canvasRect) {
        return;
    }
    // Taken before Pop can tint the label; read later, it could keep a pop's tint as the resting
    // colour.
    if (!_restColorTaken) {
        _restColorTaken = true;
        _restColor = _label->color();
    }
    const Engine::GameObject* runner = _level != nullptr ? _level->Runner() : nullptr;
    const auto* platform = runner != nullptr ? runner->GetComponent<Gameplay::PlayerPlatformController>() : nullptr;
    const Engine::Camera* camera = Engine::Camera::main();
    const bool shown = platform != nullptr && camera != nullptr && _level->TrackProgress() < 1.0f;
    _body->SetActive(shown);
    if (!shown) {
        return;
    }
    const std::size_t count = platform->LiveSolderCount();
    // A different runner's first count is stored without a pop, so going from 5 on one runner to 1
    // on the next is not shown as a loss.
    if (runner == _shownRunner && count != _shownCount) {
        Pop(count > _shownCount);
    }
    _shownRunner = runner;
    _shownCount = count;
    _label->SetText(std::to_string(count));

    const glm::vec3 viewport = camera->WorldToViewportPoint(runner->transform().position() + kAbovePlatform);
    const glm::vec2 canvas = _canvasRect->rect().size;
    if (auto* rect = GetComponent<Engine::UI::RectTransform>()) {
        // Viewport 0..1 becomes an offset from the canvas centre: x = 0.75 on a canvas 800 wide
        // gives 600 - 400 = 200.
        rect->SetAnchoredPosition({viewport.x * canvas.x - canvas.x / 2.0f, viewport.y * canvas.y - canvas.y / 2.0f});
    }
}

void SquadCounter::Pop(bool grew) {
    Engine::Transform& shape = _body->transform();
    _pop.Kill();
    shape.SetLocalScale(glm::vec3(kPopScale));
    _label->SetColor(grew ? _growColor : _shrinkColor);
    // Captured by value, so the callback needs nothing from this component; the label is checked
    // again when the tween ends.
    const Engine::Ref<Engine::UI::Text> label = _label;
    const glm::vec4 rest = _restColor;
    _pop = Engine::Tween::Scale(shape, 1.0f, kPopSeconds).SetEase(Engine::Ease::OutQuad).OnComplete([label, rest] {
        if (Engine::UI::Text* text = label.Get()) {
            text->SetColor(rest);
        }
    });
}

}  // namespace Core::UI
