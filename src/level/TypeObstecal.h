#pragma once
// The kinds of track obstacles and level triggers, stored as 32-bit integers in content.

#include <cstdint>
#include <string_view>

namespace Core::Gameplay {

// LocalBattel opens a local battle; every other kind kills the soldier that enters.
enum class TypeObstecal : int32_t {
    LocalBattel = 0,
    Saw = 1,
    Stop = 2,
    Rotater = 3,
    Ship = 4,
    Slacbaum = 5,
};

constexpr std::string_view EnumName(TypeObstecal type) {
    switch (type) {
        case TypeObstecal::LocalBattel:
            return "LocalBattel";
        case TypeObstecal::Saw:
            return "Saw";
        case TypeObstecal::Stop:
            return "Stop";
        case TypeObstecal::Rotater:
            return "Rotater";
        case TypeObstecal::Ship:
            return "Ship";
        case TypeObstecal::Slacbaum:
            return "Slacbaum";
    }
    return "Unknown";
}

// Only BattelTrigger has an effect: it ends the runner phase.
enum class TypeTriger : int32_t {
    BattelTrigger = 0,
    LocalBattel = 1,
};

constexpr std::string_view EnumName(TypeTriger type) {
    switch (type) {
        case TypeTriger::BattelTrigger:
            return "BattelTrigger";
        case TypeTriger::LocalBattel:
            return "LocalBattel";
    }
    return "Unknown";
}

}  // namespace Core::Gameplay
