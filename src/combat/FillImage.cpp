#include "combat/FillImage.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace Core::Gameplay {

void FillImage::Awake() {
    SetFillAmount(_fillAmount);
}

void FillImage::SetFillAmount(float amount) {
    // NaN (an infinite share times no damage) reads as empty rather than poisoning the bar.
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    ShowFill();
}

void FillImage::ShowFill() {
    if (Engine::GameObject* fill = _fill.Get()) {
        glm::vec3 scale = fill->transform().localScale();
        scale.x = _fillAmount;
        fill->transform().SetLocalScale(scale);
    }
}

}  // namespace Core::Gameplay
