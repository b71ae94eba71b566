#pragma once
// The template loader's kinds of screen and window, stored as 32-bit integers. Not the view
// registry's enums of the same names (ui/ViewTypes.h): Core::UI::ScreenType::Win is 3, this
// ScreenType::Win is 5, and they are never converted into each other. Popups share PopupType.

#include <cstdint>
#include <string_view>

#include "ui/ViewTypes.h"

enum class ScreenType : int32_t {
    Lobby = 0,
    Shop = 1,
    Game = 2,
    LoadingLogo = 3,
    LoadingProgress = 4,
    Win = 5,
    Fail = 6,
    Meta = 7,
    Reload = 8,
};

enum class WindowType : int32_t {
    Win = 0,
    Settings = 1,
    Chest = 2,
    Failed = 3,
    DailyQuest = 4,
    StarsProgress = 5,
    StarsCollector = 6,
    AddStackPlace = 7,
    Customization = 8,
    TileProgress = 9,
    Tutorial = 10,
    Consent = 11,
    Pokemon = 12,
};

std::string_view EnumName(ScreenType type);
std::string_view EnumName(WindowType type);
