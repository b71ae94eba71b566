/*
 * Builds models and commands as new objects owned by the caller, but looks views up instead of
 * building them. Each view request goes through ScreenFromLoader, which finds the registered
 * loader and asks it for the screen and the wanted interface on it. A view request therefore
 * depends on a loader having been registered first, while models and commands do not.
 */
#include "ui/Loader/Factory.h"

#include "core/DISimple/ServiceLocator.h"
#include "ui/Gameplay/GameplayScreenModel.h"
#include "ui/Loader/IUIManager.h"
#include "ui/Result/FailScreenModel.h"
#include "ui/Result/WinScreenModel.h"

namespace Core {

namespace {

using Loader = ::Core::View::Manager::IUIManager;

// Resolved anew on each call, so no loader pointer is kept here after it unregisters. Asking for a
// view can itself instantiate the screen, since the loader does so on first request. A null result
// may mean no loader or no such component, and callers cannot tell which.
template <class T>
T* ScreenFromLoader(::ScreenType type) {
    Loader* loader = DISimple::ServiceLocator::Resolve<Loader>();
    return loader != nullptr ? loader->GetScreen<T>(type) : nullptr;
}

}  // namespace

// The model is built over the player passed in, so each call gives a separate model.
std::unique_ptr<GameplayScreenModel> Factory::ViewModel::CreateGameplayScreenModel(PlayerModule::IPlayer& player) {
    return std::make_unique<GameplayScreenModel>(player);
}

std::unique_ptr<WinScreenModel> Factory::ViewModel::CreateWinScreenModel(PlayerModule::IPlayer& player) {
    return std::make_unique<WinScreenModel>(player);
}

std::unique_ptr<FailScreenModel> Factory::ViewModel::CreateFailScreenModel() {
    return std::make_unique<FailScreenModel>();
}

::Core::View::IGameplayScreenView* Factory::View::CreateGameplayScreenView() {
    return ScreenFromLoader<::Core::View::IGameplayScreenView>(::ScreenType::Game);
}

::Core::View::IWinScreenView* Factory::View::CreateWinScreenView() {
    return ScreenFromLoader<::Core::View::IWinScreenView>(::ScreenType::Win);
}

::Core::View::IFailScreenView* Factory::View::CreateFailScreenView() {
    return ScreenFromLoader<::Core::View::IFailScreenView>(::ScreenType::Fail);
}

::Core::View::ILobbyScreenView* Factory::View::CreateLobbyScreenView() {
    return ScreenFromLoader<::Core::View::ILobbyScreenView>(::ScreenType::Lobby);
}

// The command stores a reference to the machine, so owning the returned pointer does not keep the
// machine alive.
std::unique_ptr<::Core::View::Presenters::TapToPlayCommand> Factory::Commands::CreateTapToPlayCommand(
    GameplayMachine& machine) {
    return std::make_unique<::Core::View::Presenters::TapToPlayCommand>(machine);
}

std::unique_ptr<::Core::View::Presenters::NextLevelTapCommand> Factory::Commands::CreateNextLevelTapCommand(
    GameplayMachine& machine) {
    return std::make_unique<::Core::View::Presenters::NextLevelTapCommand>(machine);
}

std::unique_ptr<::Core::View::Presenters::RetryLevelTapCommand> Factory::Commands::CreateRetryLevelTapCommand(
    GameplayMachine& machine) {
    return std::make_unique<::Core::View::Presenters::RetryLevelTapCommand>(machine);
}

std::unique_ptr<::Core::View::Presenters::AddNewSolderCommanda> Factory::Commands::CreateAddNewSolderCommand() {
    return std::make_unique<::Core::View::Presenters::AddNewSolderCommanda>();
}

std::unique_ptr<::Core::View::Presenters::FigtiStartCommanda> Factory::Commands::CreateFigtiStartCommanda() {
    return std::make_unique<::Core::View::Presenters::FigtiStartCommanda>();
}

}  // namespace Core
