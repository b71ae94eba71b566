#pragma once
// Presenter contracts. A presenter is itself a view (IView): game states call Init, Show and
// Hide on presenters, which pass them on to their views. The shapes:
//   IPresenter<>                            nothing more
//   IPresenter<TView>                       the view
//   IPresenter<TModel, TView>               the model and the view
//   IPresenter<TModel, TProxyView, TView>   the model and the proxy that finds the view; the
//                                           game's four screen presenters have this shape

#include "ui/IView.h"

namespace Core::MVP {

template <class... T>
class IPresenter;

template <>
class IPresenter<> : public virtual ::Core::View::IView {};

template <class TView>
class IPresenter<TView> : public virtual IPresenter<> {
public:
    virtual TView* View() const = 0;
};

template <class TModel, class TView>
class IPresenter<TModel, TView> : public virtual IPresenter<> {
public:
    virtual TModel& Model() const = 0;
    virtual TView* View() const = 0;
};

template <class TModel, class TProxyView, class TView>
class IPresenter<TModel, TProxyView, TView> : public virtual IPresenter<> {
public:
    virtual TModel& Model() const = 0;
    virtual TProxyView& ProxyView() const = 0;
};

}  // namespace Core::MVP
