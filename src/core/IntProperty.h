#pragma once
// An observable 32-bit integer. The player's data hold their counters and money in these, and
// the screens subscribe to the very same objects, so a property is created once and never
// replaced. Raises OnValueChanged (the new value) and then OnGeneralValueChanged (the property).

#include <cstdint>

#include "core/IProperty.h"

namespace Core::UI {

class IntProperty final : public IProperty<int32_t> {
public:
    explicit IntProperty(int32_t newValue);

    int32_t Value() const override { return _value; }
    int32_t PreviousValue() const { return _previousValue; }
    void SetValue(int32_t newValue, bool force) override;

    Engine::Action<int32_t>& OnValueChanged() override { return _onValueChanged; }
    Engine::Action<IntProperty&>& OnGeneralValueChanged() { return _onGeneralValueChanged; }

private:
    int32_t _value = 0;
    int32_t _previousValue = 0;
    Engine::Action<int32_t> _onValueChanged;
    Engine::Action<IntProperty&> _onGeneralValueChanged;
};

}  // namespace Core::UI
