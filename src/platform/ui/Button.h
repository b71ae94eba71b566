#pragma once
// Button: takes a press and a release of the primary pointer over its element (a graphic on its
// object or a child) and calls its click listeners. While the press is held it reads as pressed,
// so the renderer can show it pushed in. A button that is not interactable still catches the
// pointer but does nothing.
//
//     button.onClick().Subscribe(this, &GameplayScreenView::OnFightButtonClick);

#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Engine::UI {

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    template <class V>
    void Authored(V& v) {
        v("_interactable", _interactable);
    }

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool pressed() const { return _pressed; }

    Action<>& onClick() { return _onClick; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnDisable() override { _pressed = false; }

private:
    bool _interactable = true;
    bool _pressed = false;
    Action<> _onClick;
};

}  // namespace Engine::UI
