#pragma once
// The squad record: the grade of the soldier in each player cell of the arena, in the arena's
// cell order, when the last fight started. Also the shape of an arena's enemy squad. Stored as
// {"CellComandPlayer":[{"_indexCell":0,"CellStateType":0,"TypeS":0},...]}.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
// Throws Engine::Json::ShapeError naming the fault (bad JSON, a missing member, a cell state or
// grade that is not known).
PlayerCommandDate ParsePlayerCommandDate(std::string_view text);

}  // namespace Core::Storage
