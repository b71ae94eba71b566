/*
 * Stores the new value before notifying, so a handler that reads Value already gets it.
 */
#include "core/FloatProperty.h"

namespace Core::UI {

void FloatProperty::SetValue(float newValue, bool force) {
    if (newValue == _value && !force) {
        return;
    }
    _value = newValue;
    _onValueChanged.Invoke(newValue);
}

}  // namespace Core::UI
