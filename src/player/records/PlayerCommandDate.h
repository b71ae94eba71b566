#pragma once
// The squad record: the grade of the soldier in each player cell of the arena, in the arena's
// cell order, when the last fight started. Also the shape of an arena's enemy squad. Stored as
// {"CellComandPlayer":[{"_indexCell":0,"CellStateType":0,"TypeS":0},...]}.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "player/records/StoredEntries.h"
#include "player/records/TypeSolder.h"

namespace Core::Storage {

struct CellDate {
    int32_t _indexCell = 0;
    CellState CellStateType = CellState::Empty;
    TypeSolder TypeS = TypeSolder::Th_Empti;

    bool operator==(const CellDate&) const = default;
};

struct PlayerCommandDate {
    std::vector<CellDate> CellComandPlayer;

    bool operator==(const PlayerCommandDate&) const = default;
};

std::string ToJsonText(const PlayerCommandDate& data);
// Reads the stored text entry by entry: an entry with a missing member, a value out of the
// 32-bit range, or a cell state or grade that is not known is dropped. Throws
// Engine::Json::ShapeError, naming the fault, when the text as a whole cannot be read (not JSON,
// nested too deep, not an object with a "CellComandPlayer" list).
StoredEntries<CellDate> ReadSquadEntries(std::string_view text);

}  // namespace Core::Storage
