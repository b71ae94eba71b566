#pragma once
// BaseView: the base of every view, a component on the scene object of a screen or window
// whose layout is content. Its visibility is that object's active flag, switched only through
// Show and Hide, which then call the OnShow and OnHide hooks.
//
// Engine callbacks reach the hooks so: when the object is created, Hide() first if
// `_hideOnAwake` is set, then OnAwake(); before the object's first frame, OnStart(); when it is
// destroyed, OnDestroyInner(). A view hidden on creation has therefore run OnHide before
// OnAwake. Views register themselves in the view registry (UIManager.h) from OnAwake, so a
// layout keeps its views' objects active at load and hides them with `_hideOnAwake`.

#include "platform/scene/Component.h"
#include "ui/IView.h"
#include "ui/ViewTypes.h"

namespace Core::UI {

class BaseView : public Engine::Component, public virtual ::Core::View::IView {
public:
    template <class V>
    void Authored(V& v) {
        v("_hideOnAwake", _hideOnAwake);
    }

    void Show() final;
    void Hide() final;
    // Does nothing. The template loader's view kinds replace it with one that fails.
    void Init() override {}
    void Destroy() final {}

    virtual ViewType View() const = 0;

    bool IsActive() const { return _isActive; }

protected:
    BaseView() = default;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnDestroyInner() {}

    void SetIsActive(bool isActive) { _isActive = isActive; }

private:
    void Awake() final;
    void Start() final { OnStart(); }
    void OnDestroy() final { OnDestroyInner(); }

    bool _hideOnAwake = false;
    // Kept for derived views; the framework never changes it.
    bool _isActive = false;
};

}  // namespace Core::UI
