#pragma once
// Soldier grades and arena cell states, stored as 32-bit integers in the squad record.
// Two soldiers of one grade from Th_Red to Th_blue merge into one of the next grade;
// Th_Orang never merges, and Th_Empti means no soldier.

#include <cstdint>
#include <string_view>

namespace Core::Storage {

enum class TypeSolder : int32_t {
    Th_Empti = 0,
    Th_Red = 1,
    Th_Green = 2,
    Th_pink = 3,
    Th_White = 4,
    Th_blue = 5,
    Th_Orang = 6,
};

constexpr std::string_view EnumName(TypeSolder type) {
    switch (type) {
        case TypeSolder::Th_Empti:
            return "Th_Empti";
        case TypeSolder::Th_Red:
            return "Th_Red";
        case TypeSolder::Th_Green:
            return "Th_Green";
        case TypeSolder::Th_pink:
            return "Th_pink";
        case TypeSolder::Th_White:
            return "Th_White";
        case TypeSolder::Th_blue:
            return "Th_blue";
        case TypeSolder::Th_Orang:
            return "Th_Orang";
    }
    return "Unknown";
}

enum class CellState : int32_t { Empty = 0, Full = 1 };

constexpr std::string_view EnumName(CellState state) {
    switch (state) {
        case CellState::Empty:
            return "Empty";
        case CellState::Full:
            return "Full";
    }
    return "Unknown";
}

}  // namespace Core::Storage
