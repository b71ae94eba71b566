/*
 * Pins the number and the printed name of seven soldier grades, and those of the cell states.
 */
#include "player/records/TypeSolder.h"

#include <gtest/gtest.h>

#include "platform/base/Format.h"

namespace {

using Core::Storage::CellState;
using Core::Storage::TypeSolder;

// The names appear in the state dump and the squad record's logs, so they must read exactly.
TEST(TypeSolder, GradesAndCellStatesPrintByNameWithTheirStoredValues) {
    struct Case {
        TypeSolder grade;
        int32_t value;
        const char* name;
    };
    // The numbers are spelled out because saved squad records hold them as TypeS. If Th_blue moved
    // away from 5, a stored 5 would load as another grade.
    const Case cases[] = {
        {TypeSolder::Th_Empti, 0, "Th_Empti"}, {TypeSolder::Th_Red, 1, "Th_Red"},
        {TypeSolder::Th_Green, 2, "Th_Green"}, {TypeSolder::Th_pink, 3, "Th_pink"},
        {TypeSolder::Th_White, 4, "Th_White"}, {TypeSolder::Th_blue, 5, "Th_blue"},
        {TypeSolder::Th_Orang, 6, "Th_Orang"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.grade), c.value);
        EXPECT_EQ(Engine::Format("{0}", c.grade), c.name);
    }
    EXPECT_EQ(Engine::Format("{0} {1}", CellState::Empty, CellState::Full), "Empty Full");
    EXPECT_EQ(static_cast<int32_t>(CellState::Full), 1);
}

}  // namespace
