#pragma once
// The template loader's kinds of view: like the view registry's (ui/ViewKinds.h) but answering
// the loader's enums. Their IsShowed and Init are not implemented and fail at once
// (std::logic_error). No view of the game derives from them.

#include <stdexcept>

#include "ui/BaseView.h"
#include "ui/Loader/LoaderTypes.h"

namespace Core::View {

class IScreenView : public virtual IView {
public:
    virtual ::ScreenType Type() const = 0;
};

class IWindowView : public virtual IView {
public:
    virtual ::WindowType Type() const = 0;
};

class IPopupView : public virtual IView {
public:
    virtual ::PopupType Type() const = 0;
};

namespace detail {
[[noreturn]] inline void NotImplemented() {
    throw std::logic_error("not implemented");
}
}  // namespace detail

class BaseScreenView : public UI::BaseView, public IScreenView {
public:
    UI::ViewType View() const override { return UI::ViewType::Screen; }
    bool IsShowed() const { detail::NotImplemented(); }
    void Init() override { detail::NotImplemented(); }
};

class BaseWindowView : public UI::BaseView, public IWindowView {
public:
    bool IsShowed() const { detail::NotImplemented(); }
    void Init() override { detail::NotImplemented(); }
};

class BasePopupView : public UI::BaseView, public IPopupView {
public:
    bool IsShowed() const { detail::NotImplemented(); }
    void Init() override { detail::NotImplemented(); }
};

}  // namespace Core::View
