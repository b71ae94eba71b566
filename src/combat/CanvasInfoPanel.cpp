#include "combat/CanvasInfoPanel.h"

#include <cstring>

#include "platform/base/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Core::Gameplay {

namespace {

bool SameBits(const glm::quat& a, const glm::quat& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void CanvasInfoPanel::Awake() {
    // The panels face the way the camera's rig faces (the camera itself tilts under it); a scene
    // without a camera (a test scene) keeps what is authored.
    if (const Engine::Camera* camera = world().FindObjectOfType<Engine::Camera>()) {
        const Engine::Transform* rig = camera->transform().parent();
        _cameraRotation = (rig != nullptr ? *rig : camera->transform()).eulerAngles();
    }
    _facing = Engine::EulerToQuat(_cameraRotation);
}

void CanvasInfoPanel::Update() {
    // The rotation set comes from the parent's rotation alone: while that and the panel's own
    // rotation are as they were left, setting it again would change nothing.
    Engine::Transform& own = transform();
    const Engine::Transform* parent = own.parent();
    const glm::quat parentRotation = parent != nullptr ? parent->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (_faced && _facedWithParent == (parent != nullptr) && SameBits(parentRotation, _facedUnder) &&
        SameBits(own.localRotation(), _facedLocal)) {
        return;
    }
    own.SetRotation(_facing);
    _faced = true;
    _facedWithParent = parent != nullptr;
    _facedUnder = parentRotation;
    _facedLocal = own.localRotation();
}

// For 10 hit points the share is 0.1, so a blow of 3 takes 0.3 off the bar. For 0 it is infinite,
// and FillImage's limits then absorb the result.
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

std::optional<std::array<glm::vec3, 4>> CanvasInfoPanel::BarCorners() const {
    const Engine::GameObject* panel = _panelObject.Get();
    if (panel == nullptr) {
        return std::nullopt;
    }
    const Engine::Transform& bar = panel->transform();
    return std::array<glm::vec3, 4>{bar.TransformPoint({-0.5f, -0.5f, 0.0f}), bar.TransformPoint({-0.5f, 0.5f, 0.0f}),
                                    bar.TransformPoint({0.5f, 0.5f, 0.0f}), bar.TransformPoint({0.5f, -0.5f, 0.0f})};
}

bool CanvasInfoPanel::IsShown() const {
    const Engine::GameObject* panel = _panelObject.Get();
    return panel != nullptr && panel->activeSelf();
}

}  // namespace Core::Gameplay
