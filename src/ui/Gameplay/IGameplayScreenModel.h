#pragma once
// The gameplay screen's model contract: the coins and the level, plus the free soldiers still to
// be placed and the price shown on the add-soldier button.

#include "core/IntProperty.h"
#include "ui/IModel.h"

namespace Core::View {

class IGameplayScreenModel : public IModel<IGameplayScreenModel>, public IGeneralModel {
public:
    virtual UI::IntProperty& CountFreeSoldercCount() const = 0;
    virtual UI::IntProperty& AmmontAtLeveAddNewSoldedr() const = 0;
};

}  // namespace Core::View
