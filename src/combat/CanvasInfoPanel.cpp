#include "combat/CanvasInfoPanel.h"

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace Core::Gameplay {

void CanvasInfoPanel::Awake() {
    // The camera rig is the main camera's parent; a world without a camera keeps what is authored.
    if (Engine::Camera* camera = Engine::Camera::main()) {
        Engine::Transform* rig = camera->transform().parent();
        _cameraRotation = (rig != nullptr ? *rig : camera->transform()).eulerAngles();
    }
}

void CanvasInfoPanel::Update() {
    transform().SetEulerAngles(_cameraRotation);
}

void CanvasInfoPanel::InitHp(float hp) {
    _procent = 1.0f / hp;
}

void CanvasInfoPanel::ChengHp(float damage) {
    if (FillImage* bar = _hpFillAmmont.Get()) {
        bar->SetFillAmount(bar->fillAmount() - _procent * damage);
    }
}

void CanvasInfoPanel::Show() {
    if (Engine::GameObject* panel = _panelObject.Get()) {
        panel->SetActive(true);
    }
    Engine::Log::Info("Panel is Showw!!!!!!!!!!!!!!!!!");
}

void CanvasInfoPanel::Hide() {
    if (Engine::GameObject* panel = _panelObject.Get()) {
        panel->SetActive(false);
    }
}

float CanvasInfoPanel::FillAmount() const {
    const FillImage* bar = _hpFillAmmont.Get();
    return bar != nullptr ? bar->fillAmount() : 0.0f;
}

bool CanvasInfoPanel::IsShown() const {
    const Engine::GameObject* panel = _panelObject.Get();
    return panel != nullptr && panel->activeSelf();
}

}  // namespace Core::Gameplay
