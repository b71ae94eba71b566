#pragma once
// The kinds of view of the view registry: screens, windows and popups, each answering which one
// it is. The game has four screens and one window, and no popup.

#include "ui/BaseView.h"
#include "ui/ViewTypes.h"

namespace Core::UI {

class BaseScreenView : public BaseView {
public:
    ViewType View() const final { return ViewType::Screen; }
    virtual ScreenType Type() const = 0;
};

// `View` is left to the concrete window, which answers Window.
class BaseWindowView : public BaseView {
public:
    virtual WindowType Type() const = 0;
};

class BasePopupView : public BaseView {
public:
    virtual PopupType Type() const = 0;
};

}  // namespace Core::UI
