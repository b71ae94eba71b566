#pragma once
// What the fail screen shows: the coins earned by the loss, a property of its own (0 until the
// first loss). A single instance of the DI container.

#include "ui/Result/IResultScreenModels.h"

class FailScreenModel final : public Core::View::IFailScreenModel {
public:
    IFailScreenModel& Data() override { return *this; }
    Core::UI::IntProperty& AddCoinslevelFaild() const override { return _addCoinslevelFaild; }

private:
    mutable Core::UI::IntProperty _addCoinslevelFaild{0};
};
