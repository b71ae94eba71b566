#pragma once
// A bar that shows a fill amount from 0 to 1, the health panel's bar. The amount is kept within
// 0..1; when a fill object is authored, its local x scale follows the amount so the renderer
// draws the bar shrinking. Stands in for a toolkit image until the panel moves to the UI.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Core::Gameplay {

class FillImage final : public Engine::Component {
public:
    template <class V>
    void Authored(V& v) {
        v("_fillAmount", _fillAmount);
        v("_fill", _fill);
    }

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

protected:
    void Awake() override;

private:
    void ShowFill();

    float _fillAmount = 1.0f;
    Engine::Ref<Engine::GameObject> _fill;
};

}  // namespace Core::Gameplay
