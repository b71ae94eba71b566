#pragma once
// The view contract: what every view and every screen presenter offers its callers. Game states
// call it on presenters; presenters call it on views.

namespace Core::View {

class IView {
public:
    virtual ~IView() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Init() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Core::View
