#pragma once
// Where the game's screen layouts live in the content, one template per view. The scene
// instantiates each once, before the presenters' first Init (their views register on creation
// and hide themselves at once). Instantiate the lobby through the DI container, so that its
// settings button gets the player's settings.

#include <array>
#include <string_view>

namespace Core::UI {

inline constexpr std::string_view kScreenLayoutFolder = "ui";
inline constexpr std::string_view kLobbyScreenLayout = "ui/LobbyScreen";
inline constexpr std::string_view kGameplayScreenLayout = "ui/GameplayScreen";
inline constexpr std::string_view kWinScreenLayout = "ui/WinScreen";
inline constexpr std::string_view kFailScreenLayout = "ui/FailScreen";
inline constexpr std::string_view kSettingsWindowLayout = "ui/SettingsWindow";

inline constexpr std::array<std::string_view, 5> kScreenLayouts{
    kLobbyScreenLayout, kGameplayScreenLayout, kWinScreenLayout, kFailScreenLayout, kSettingsWindowLayout};

}  // namespace Core::UI
