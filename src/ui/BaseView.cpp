#include "ui/BaseView.h"

#include "platform/scene/GameObject.h"

namespace Core::UI {

void BaseView::Show() {
    gameObject().SetActive(true);
    OnShow();
}

void BaseView::Hide() {
    gameObject().SetActive(false);
    OnHide();
}

void BaseView::Awake() {
    if (_hideOnAwake) {
        Hide();
    }
    OnAwake();
}

}  // namespace Core::UI
