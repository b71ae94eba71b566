#pragma once
// The template loader's fixed path table: where among the content the template of each kind of
// screen, window and popup lives. Filled once, before its first use, and never changed. It lists
// kinds the game does not have (shop, chest, daily quest, ...); the windows Win and Failed have
// no path, and asking for them is a programming error (std::out_of_range naming the kind).

#include <string>

#include "ui/Loader/LoaderTypes.h"

class UIManagerStorage {
public:
    UIManagerStorage() = delete;

    static const std::string& GetScreen(ScreenType type);
    static const std::string& GetWindow(WindowType type);
    static const std::string& GetPopup(PopupType type);
    static const std::string& GetGameComponent();
};
