#pragma once
// Model contracts of the result screens: the win screen shows the coins, the level and the coins
// just earned; the fail screen the coins earned.

#include "core/IntProperty.h"
#include "ui/IModel.h"

namespace Core::View {

class IWinScreenModel : public IModel<IWinScreenModel>, public IGeneralModel {
public:
    virtual UI::IntProperty& AddCoinslevelComplit() const = 0;
};

class IFailScreenModel : public IModel<IFailScreenModel> {
public:
    virtual UI::IntProperty& AddCoinslevelFaild() const = 0;
};

}  // namespace Core::View
