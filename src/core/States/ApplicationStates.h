#pragma once
// Keys of the application machine: loading the player's data, then playing.

#include <cstdint>
#include <string_view>

namespace Core::States {

enum class ApplicationStates : int32_t { Loading = 0, Gameplay = 1 };

constexpr std::string_view EnumName(ApplicationStates state) {
    switch (state) {
        case ApplicationStates::Loading:
            return "Loading";
        case ApplicationStates::Gameplay:
            return "Gameplay";
    }
    return "Unknown";
}

}  // namespace Core::States
