#include "platform/ui/Button.h"

namespace Engine::UI {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) {
        _pressed = false;
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    _pressed = _interactable;
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (_interactable) {
        _onClick.Invoke();
    }
}

}  // namespace Engine::UI
