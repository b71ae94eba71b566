/*
 * Updates both values before raising the events, so handlers read the new state.
 */
#include "core/IntProperty.h"

namespace Core::UI {

IntProperty::IntProperty(int32_t newValue) {
    SetValue(newValue, true);
    // SetValue has just stored 0 here; a new property starts with both values equal.
    _previousValue = newValue;
}

void IntProperty::SetValue(int32_t newValue, bool force) {
    if (newValue == _value && !force) {
        return;
    }
    _previousValue = _value;
    _value = newValue;
    _onValueChanged.Invoke(newValue);
    _onGeneralValueChanged.Invoke(*this);
}

}  // namespace Core::UI
