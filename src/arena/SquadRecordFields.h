#pragma once
// How content writes a squad record (an arena's enemy squad, an enemy squad of the game
// configuration): {"CellComandPlayer": [{"_indexCell": 0, "CellStateType": "Full", "TypeS": "Th_Red"}, ...]}.
// The record types are plain stored data, so their authored fields are declared here, beside
// them for the content reader (found by argument-dependent lookup).

#include "player/records/PlayerCommandDate.h"

namespace Core::Storage {

template <class V>
void Authored(V& v, CellDate& cell) {
    v("_indexCell", cell._indexCell);
    v("CellStateType", cell.CellStateType);
    v("TypeS", cell.TypeS);
}

template <class V>
void Authored(V& v, PlayerCommandDate& record) {
    v("CellComandPlayer", record.CellComandPlayer);
}

}  // namespace Core::Storage
