#pragma once
// Keys of the gameplay machine, one per step of the level loop.

#include <cstdint>
#include <string_view>

namespace Core::States {

enum class GameplayStates : int32_t { Prepare = 0, Lobby = 1, Game = 2, Finish = 3 };

constexpr std::string_view EnumName(GameplayStates state) {
    switch (state) {
        case GameplayStates::Prepare:
            return "Prepare";
        case GameplayStates::Lobby:
            return "Lobby";
        case GameplayStates::Game:
            return "Game";
        case GameplayStates::Finish:
            return "Finish";
    }
    return "Unknown";
}

}  // namespace Core::States
