#pragma once
// Toggle: an on/off switch that flips on a click (a press and a release over it) and tells its
// value listeners the new state. Its checkmark object, if any, is active exactly while it is on.
// Setting the state from code notifies too, when the state changes; SetIsOnWithoutNotify does not.

#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Engine::UI {

class Toggle final : public Component, public IPointerClickHandler {
public:
    template <class V>
    void Authored(V& v) {
        v("_isOn", _isOn);
        v("_interactable", _interactable);
        v("_checkmark", _checkmark);
    }

    bool isOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    void SetCheckmark(Ref<GameObject> checkmark);

    Action<bool>& onValueChanged() { return _onValueChanged; }

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void Awake() override { ShowCheckmark(); }

private:
    void ShowCheckmark();

    bool _isOn = false;
    bool _interactable = true;
    Ref<GameObject> _checkmark;
    Action<bool> _onValueChanged;
};

}  // namespace Engine::UI
