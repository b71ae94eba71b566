#pragma once
// Static factories over the template loader: screen models over the player, screen views from the
// loader found in the service locator (Manager::IUIManager), and the tap commands. Nothing in the
// game flow calls them. Made models and commands belong to the caller; views to the scene.

#include <memory>

#include "core/States/GameplayStates.h"
#include "core/States/IStateMachine.h"
#include "ui/Loader/Commands.h"
#include "ui/Loader/ScreenViewInterfaces.h"

class GameplayScreenModel;
class WinScreenModel;
class FailScreenModel;

namespace Core::PlayerModule {
class IPlayer;
}

namespace Core {

class Factory {
public:
    Factory() = delete;

    class ViewModel {
    public:
        static std::unique_ptr<GameplayScreenModel> CreateGameplayScreenModel(PlayerModule::IPlayer& player);
        static std::unique_ptr<WinScreenModel> CreateWinScreenModel(PlayerModule::IPlayer& player);
        static std::unique_ptr<FailScreenModel> CreateFailScreenModel();
    };

    // Each answers the view on the loader's instance of that screen, or nullptr when no loader is
    // registered (logged by the locator) or the screen's root has no such view.
    class View {
    public:
        static ::Core::View::IGameplayScreenView* CreateGameplayScreenView();
        static ::Core::View::IWinScreenView* CreateWinScreenView();
        static ::Core::View::IFailScreenView* CreateFailScreenView();
        static ::Core::View::ILobbyScreenView* CreateLobbyScreenView();
    };

    class Presenter {};

    class Commands {
    public:
        using GameplayMachine = States::IStateMachine<States::GameplayStates>;
        static std::unique_ptr<::Core::View::Presenters::TapToPlayCommand> CreateTapToPlayCommand(
            GameplayMachine& machine);
        static std::unique_ptr<::Core::View::Presenters::NextLevelTapCommand> CreateNextLevelTapCommand(
            GameplayMachine& machine);
        static std::unique_ptr<::Core::View::Presenters::RetryLevelTapCommand> CreateRetryLevelTapCommand(
            GameplayMachine& machine);
        static std::unique_ptr<::Core::View::Presenters::AddNewSolderCommanda> CreateAddNewSolderCommand();
        static std::unique_ptr<::Core::View::Presenters::FigtiStartCommanda> CreateFigtiStartCommanda();
    };
};

}  // namespace Core
