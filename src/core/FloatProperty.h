#pragma once
// An observable 32-bit float, starting at 0. NaN never equals the held value, so setting NaN
// always notifies.

#include "core/IProperty.h"

namespace Core::UI {

class FloatProperty final : public IProperty<float> {
public:
    FloatProperty() = default;

    float Value() const override { return _value; }
    void SetValue(float newValue, bool force) override;
    Engine::Action<float>& OnValueChanged() override { return _onValueChanged; }

private:
    float _value = 0.0f;
    Engine::Action<float> _onValueChanged;
};

}  // namespace Core::UI
