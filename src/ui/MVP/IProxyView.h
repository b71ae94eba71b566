#pragma once
// A proxy view: how a presenter reaches its view. It stays unprepared until Prepare finds the
// view in the view registry; from then on it answers that view (none again once the view's scene
// object is destroyed).

#include "platform/scene/Ref.h"

namespace Core::UI {
class UIManager;
}

namespace Core::MVP {

template <class TView>
class IProxyView {
public:
    virtual ~IProxyView() = default;
    // The view, or nullptr.
    virtual TView* View() const = 0;
    virtual bool IsPrepared() const = 0;
    virtual void Prepare() = 0;
};

// Holds the registry it was given and the view once found. Prepared exactly while it has one.
template <class TView>
class BaseProxyView : public IProxyView<TView> {
public:
    explicit BaseProxyView(UI::UIManager& uIManager) : _uIManager(uIManager) {}
    BaseProxyView(const BaseProxyView&) = delete;
    BaseProxyView& operator=(const BaseProxyView&) = delete;

    TView* View() const override { return _view.Get(); }
    bool IsPrepared() const override { return _view.Get() != nullptr; }

protected:
    void SetView(TView* view) { _view = Engine::Ref<TView>(view); }

    // The registry instance of the scene, observed.
    UI::UIManager& _uIManager;

private:
    Engine::Ref<TView> _view;
};

}  // namespace Core::MVP
