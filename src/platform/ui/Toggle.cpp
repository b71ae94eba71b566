#include "platform/ui/Toggle.h"

namespace Engine::UI {

void Toggle::SetIsOn(bool isOn) {
    if (_isOn == isOn) {
        return;
    }
    SetIsOnWithoutNotify(isOn);
    _onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    _isOn = isOn;
    ShowCheckmark();
}

void Toggle::SetCheckmark(Ref<GameObject> checkmark) {
    _checkmark = checkmark;
    ShowCheckmark();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (_interactable) {
        SetIsOn(!_isOn);
    }
}

void Toggle::ShowCheckmark() {
    if (GameObject* checkmark = _checkmark.Get()) {
        checkmark->SetActive(_isOn);
    }
}

}  // namespace Engine::UI
