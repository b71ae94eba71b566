#pragma once
// Model contracts of the screens. A model holds the observable values a screen shows; the
// player's values are the player's own property objects, never copies, so a change to the
// player's data reaches every screen bound to them.
//
// IModel<> is the marker every model carries, IModel<T> a model that answers itself as a T, and
// IGeneralModel one that shows the coin balance and the level number.

#include "core/IntProperty.h"

namespace Core::View {

template <class... T>
class IModel;

template <>
class IModel<> {
public:
    virtual ~IModel() = default;
};

template <class T>
class IModel<T> : public virtual IModel<> {
public:
    virtual T& Data() = 0;
};

class IGeneralModel : public virtual IModel<> {
public:
    virtual UI::IntProperty& MoneyValue() const = 0;
    virtual void SetMoneyValue(UI::IntProperty& property) = 0;
    virtual UI::IntProperty& levelProgressValue() const = 0;
    virtual void SetLevelProgressValue(UI::IntProperty& property) = 0;
};

}  // namespace Core::View
