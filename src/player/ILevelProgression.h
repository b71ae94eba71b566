#pragma once
// The player's progress between levels and runs: the level number, the counters of the arena's
// add-soldier button and the squad record.

#include <memory>

#include "core/IntProperty.h"
#include "player/IStoragable.h"
#include "player/records/PlayerCommandDate.h"

namespace Core::PlayerModule {

class ILevelProgression : public Storage::IStoragable<> {
public:
    // Created once and never replaced: views stay bound to them.
    virtual UI::IntProperty& CurrentLevel() = 0;
    virtual UI::IntProperty& CurrentCountFreeSoldier() = 0;
    virtual UI::IntProperty& CurentAmmontNewSolder() = 0;
    virtual UI::IntProperty& AmmontAtlevelNewSolder() = 0;
    virtual UI::IntProperty& AddSoldierButtonLevel() = 0;
    // The held squad record itself; valid until SetNewPlayerCommand replaces it.
    virtual Storage::PlayerCommandDate& PlayerCommanda() = 0;
    // The given record becomes the held one, shared with the caller rather than copied.
    virtual void SetNewPlayerCommand(std::shared_ptr<Storage::PlayerCommandDate> record) = 0;
};

}  // namespace Core::PlayerModule
