#pragma once
// A fighter's health panel: a bar showing the share of its starting hit points left, shown
// while it fights. It holds the orientation the camera rig had when the panel was created, so
// the bar faces that view. Observes its visible part and its bar (both inside the soldier).

#include <array>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "combat/FillImage.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Core::Gameplay {

class CanvasInfoPanel final : public Engine::Component {
public:
    template <class V>
    void Authored(V& v) {
        v("_panelObject", _panelObject);
        v("_hpFillAmmont", _hpFillAmmont);
        v("_cameraRotation", _cameraRotation);
    }

    // The bar empties by 1/hp per hit point lost from here on; the fill itself is not touched.
    void InitHp(float hp);
    void ChengHp(float damage);
    void Show();
    void Hide();

    float FillAmount() const;
    bool IsShown() const;
    bool HasParts() const { return _panelObject && _hpFillAmmont; }
    // Where the bar is drawn, shown or not: the corners of its object's unit quad in the world;
    // nothing without a bar.
    std::optional<std::array<glm::vec3, 4>> BarCorners() const;
    const glm::vec3& CameraRotation() const { return _cameraRotation; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::GameObject> _panelObject;
    Engine::Ref<FillImage> _hpFillAmmont;
    float _procent = 0.0f;
    glm::vec3 _cameraRotation{0.0f};
    glm::quat _facing{1.0f, 0.0f, 0.0f, 0.0f};  // _cameraRotation as set every frame, made once
    // The parent's rotation the facing was last set under, and the local rotation that gave.
    bool _faced = false;
    bool _facedWithParent = false;
    glm::quat _facedUnder{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _facedLocal{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Core::Gameplay
