#include "combat/CanvasInfoPanel.h"

#include "level/CameraFollow.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace Core::Gameplay {

void CanvasInfoPanel::Awake() {
    // A scene without a camera rig (a test scene) keeps what is authored.
    if (const CameraFollow* rig = world().FindObjectOfType<CameraFollow>()) {
        _cameraRotation = rig->transform().eulerAngles();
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
