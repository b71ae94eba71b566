#pragma once
// How a fighter fights: infantry walk up to the target and strike, archers stand and shoot.

#include <cstdint>
#include <string_view>

namespace Core::Gameplay {

enum class AttackerType : int32_t { Infantryman = 0, Archer = 1 };

constexpr std::string_view EnumName(AttackerType type) {
    switch (type) {
        case AttackerType::Infantryman:
            return "Infantryman";
        case AttackerType::Archer:
            return "Archer";
    }
    return "Unknown";
}

}  // namespace Core::Gameplay
