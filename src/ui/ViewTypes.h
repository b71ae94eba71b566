#pragma once
// The kinds of view of the view registry's side: what a view is (ViewType) and which screen or
// window it is. Stored as 32-bit integers. The template loader has enums of the same names with
// other values (ui/Loader/LoaderTypes.h); the two are never converted into each other.

#include <cstdint>
#include <string_view>

namespace Core::UI {

enum class ViewType : int32_t { Window = 0, Screen = 1, Popup = 2 };
enum class ScreenType : int32_t { Loading = 0, Lobby = 1, Game = 2, Win = 3, Fail = 4 };
enum class WindowType : int32_t { Settings = 0, LevelCompleted = 1, LevelFailed = 2, Shop = 3 };

constexpr std::string_view EnumName(ViewType type) {
    switch (type) {
        case ViewType::Window:
            return "Window";
        case ViewType::Screen:
            return "Screen";
        case ViewType::Popup:
            return "Popup";
    }
    return "Unknown";
}

constexpr std::string_view EnumName(ScreenType type) {
    switch (type) {
        case ScreenType::Loading:
            return "Loading";
        case ScreenType::Lobby:
            return "Lobby";
        case ScreenType::Game:
            return "Game";
        case ScreenType::Win:
            return "Win";
        case ScreenType::Fail:
            return "Fail";
    }
    return "Unknown";
}

constexpr std::string_view EnumName(WindowType type) {
    switch (type) {
        case WindowType::Settings:
            return "Settings";
        case WindowType::LevelCompleted:
            return "LevelCompleted";
        case WindowType::LevelFailed:
            return "LevelFailed";
        case WindowType::Shop:
            return "Shop";
    }
    return "Unknown";
}

}  // namespace Core::UI

// Popups are shared by both sides; the game has none.
enum class PopupType : int32_t { NoAd = 0 };

constexpr std::string_view EnumName(PopupType type) {
    return type == PopupType::NoAd ? "NoAd" : "Unknown";
}
