/*
 * Gives the loader's enum values their names as text. The argument's type picks the overload, so
 * equal numbers can differ: 0 is "Lobby" as a screen and "Win" as a window. The returned views
 * refer to string literals, so they stay valid for the whole run.
 */
#include "ui/Loader/LoaderTypes.h"

std::string_view EnumName(ScreenType type) {
    switch (type) {
        case ScreenType::Lobby:
            return "Lobby";
        case ScreenType::Shop:
            return "Shop";
        case ScreenType::Game:
            return "Game";
        case ScreenType::LoadingLogo:
            return "LoadingLogo";
        case ScreenType::LoadingProgress:
            return "LoadingProgress";
        case ScreenType::Win:
            return "Win";
        case ScreenType::Fail:
            return "Fail";
        case ScreenType::Meta:
            return "Meta";
        case ScreenType::Reload:
            return "Reload";
    }
    // Reached when the value matches no enumerator, such as 9 cast to ScreenType. With no default
    // case above, compilers can warn about an enumerator left out.
    return "Unknown";
}

// Several names also occur among the screens, so the text alone does not tell a window from a
// screen.
std::string_view EnumName(WindowType type) {
    switch (type) {
        case WindowType::Win:
            return "Win";
        case WindowType::Settings:
            return "Settings";
        case WindowType::Chest:
            return "Chest";
        case WindowType::Failed:
            return "Failed";
        case WindowType::DailyQuest:
            return "DailyQuest";
        case WindowType::StarsProgress:
            return "StarsProgress";
        case WindowType::StarsCollector:
            return "StarsCollector";
        case WindowType::AddStackPlace:
            return "AddStackPlace";
        case WindowType::Customization:
            return "Customization";
        case WindowType::TileProgress:
            return "TileProgress";
        case WindowType::Tutorial:
            return "Tutorial";
        case WindowType::Consent:
            return "Consent";
        case WindowType::Pokemon:
            return "Pokemon";
    }
    return "Unknown";
}
