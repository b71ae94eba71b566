#include "ui/Loader/UIManagerStorage.h"

#include <map>
#include <stdexcept>

#include "platform/base/Format.h"

namespace {

struct Table {
    std::map<ScreenType, std::string> _screens{
        {ScreenType::Lobby, "Prefabs/UI/Lobby"},
        {ScreenType::Shop, "Prefabs/UI/Shop"},
        {ScreenType::Game, "Prefabs/UI/Game"},
        {ScreenType::LoadingLogo, "Prefabs/UI/LoadingLogo"},
        {ScreenType::LoadingProgress, "Prefabs/UI/LoadingProgress"},
        {ScreenType::Win, "Prefabs/UI/Win"},
        {ScreenType::Fail, "Prefabs/UI/Failed"},
        {ScreenType::Meta, "Prefabs/UI/Meta"},
        {ScreenType::Reload, "Prefabs/UI/ReloadScreen"},
    };
    std::map<WindowType, std::string> _windows{
        {WindowType::Settings, "Prefabs/UI/Settings"},
        {WindowType::Chest, "Prefabs/UI/Chest"},
        {WindowType::DailyQuest, "Prefabs/UI/DailyQuest"},
        {WindowType::StarsProgress, "Prefabs/UI/StarsProgressBar"},
        {WindowType::StarsCollector, "Prefabs/UI/StarsCollector"},
        {WindowType::AddStackPlace, "Prefabs/UI/AddStackPlase"},
        // The first letter of the name is the Cyrillic capital Es (U+0421), as the template is named.
        {WindowType::Customization, "Prefabs/UI/\u0421ustomizationWindow"},
        {WindowType::TileProgress, "Prefabs/UI/TileProgres"},
        {WindowType::Tutorial, "Prefabs/UI/TutorialWindow"},
        {WindowType::Consent, "Prefabs/UI/ConsentUI"},
        {WindowType::Pokemon, "Prefabs/UI/PokemonWindow"},
    };
    std::map<PopupType, std::string> _popups{
        {PopupType::NoAd, "Prefabs/UI/NoAd"},
    };
    std::string _gameComponent = "Prefabs/Game/WorldSpacePrefabs/Container";
};

const Table& Paths() {
    static const Table table;
    return table;
}

template <class K>
const std::string& Find(const std::map<K, std::string>& table, K key, const char* what) {
    const auto found = table.find(key);
    if (found == table.end()) {
        throw std::out_of_range(Engine::Format("The path table has no {0} {1}", what, key));
    }
    return found->second;
}

}  // namespace

const std::string& UIManagerStorage::GetScreen(ScreenType type) {
    return Find(Paths()._screens, type, "screen");
}

const std::string& UIManagerStorage::GetWindow(WindowType type) {
    return Find(Paths()._windows, type, "window");
}

const std::string& UIManagerStorage::GetPopup(PopupType type) {
    return Find(Paths()._popups, type, "popup");
}

const std::string& UIManagerStorage::GetGameComponent() {
    return Paths()._gameComponent;
}
