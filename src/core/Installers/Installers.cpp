#include "core/Installers/Installers.h"

#include <stdexcept>

#include "arena/CharactersHolder.h"
#include "arena/SoldiersSpawner.h"
#include "core/DISimple/ServiceLocator.h"
#include "core/States/BaseStateMachine.h"
#include "flow/CampaignEnemyFloor.h"
#include "flow/RewardManager.h"
#include "flow/States/FinishState.h"
#include "flow/States/GameState.h"
#include "flow/States/GameplayState.h"
#include "flow/States/LoadingState.h"
#include "flow/States/LobbyState.h"
#include "flow/States/PrepareState.h"
#include "flow/TutorController.h"
#include "level/CameraFollow.h"
#include "level/GameConfiguration.h"
#include "level/LevelController.h"
#include "level/ResourceHolder.h"
#include "platform/di/DiContainer.h"
#include "player/LevelProgression.h"
#include "player/Player.h"
#include "player/PrivacyPolicy.h"
#include "player/Settings.h"
#include "player/Upgrades.h"
#include "player/Wallet.h"
#include "ui/Gameplay/IGameplayScreenPresenter.h"
#include "ui/Lobby/ILobbyScreenPresenter.h"
#include "ui/Result/IResultScreenPresenters.h"
#include "ui/ScreenBindings.h"
#include "ui/UIManager.h"

namespace Core::Installers {

namespace {
template <class T>
T& RequireAuthored(T* value, const char* installer, const char* field) {
    if (value == nullptr) {
        throw std::logic_error(std::string(installer) + "." + field + " is not set");
    }
    return *value;
}
}  // namespace

void ApplicationInstaller::InstallBindings(Engine::DiContainer& container) {
    DISimple::ServiceLocator::Register<Engine::DiContainer>(&container);
    _registered = true;
}

void ApplicationInstaller::OnDestroy() {
    if (_registered) {
        DISimple::ServiceLocator::Unregister<Engine::DiContainer>();
        _registered = false;
    }
}

void HelpersInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<Gameplay::ISoldierSpawner>().ToSingle<Gameplay::SoldiersSpawner>();
    container.Bind<Gameplay::IRewardManager>().ToSingle<Gameplay::RewardManager>();
}

void LevelServicesInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<Level::IEnemyFloor>().ToSingle<Gameplay::CampaignEnemyFloor>();
    container.Bind<Level::LevelController>().WithId(Level::LevelController::Identifier).ToSingle();
    container.Bind<States::TutorController>().WithId("TutorController").ToSingle();
}

template <class V>
void ScriptablesInstaller::Authored(V& v) {
    v("_gameConfiguration", _gameConfiguration, Engine::FieldRule::NotEmpty);
    v("_charactersHolder", _charactersHolder, Engine::FieldRule::NotEmpty);
}
template void ScriptablesInstaller::Authored(Engine::FieldReader&);

void ScriptablesInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<Configuration::GameConfiguration>().ToInstance(
        RequireAuthored(_gameConfiguration, "ScriptablesInstaller", "_gameConfiguration"));
    container.Bind<Gameplay::CharactersHolder>().ToInstance(
        RequireAuthored(_charactersHolder, "ScriptablesInstaller", "_charactersHolder"));
}

void StateMachinesInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<States::LoadingState>().ToSingle();
    container.Bind<States::GameplayState>().ToSingle();
    container.Bind<States::PrepareState>().ToSingle();
    container.Bind<States::GameState>().ToSingle();
    container.Bind<States::LobbyState>().ToSingle();
    container.Bind<States::FinishState>().ToSingle();
    container.Bind<States::IStateMachine<States::ApplicationStates>>().ToInstance(
        std::make_unique<States::BaseStateMachine<States::ApplicationStates>>());
    container.Bind<States::IStateMachine<States::GameplayStates>>().ToInstance(
        std::make_unique<States::BaseStateMachine<States::GameplayStates>>());
}

template <class V>
void ToolsInstaller::Authored(V& v) {
    v("_cameraFollow", _cameraFollow, Engine::FieldRule::NotEmpty);
    v("_resourceHolder", _resourceHolder, Engine::FieldRule::NotEmpty);
}
template void ToolsInstaller::Authored(Engine::FieldReader&);

void ToolsInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<Resourses::ResourceHolder>().ToInstance(
        RequireAuthored(_resourceHolder, "ToolsInstaller", "_resourceHolder"));
    container.Bind<Gameplay::CameraFollow>().ToInstance(
        RequireAuthored(_cameraFollow.Get(), "ToolsInstaller", "_cameraFollow"));
}

template <class V>
void UIManagerInstaller::Authored(V& v) {
    v("_uIManager", _uIManager, Engine::FieldRule::NotEmpty);
}
template void UIManagerInstaller::Authored(Engine::FieldReader&);

void UIManagerInstaller::InstallBindings(Engine::DiContainer& container) {
    UI::InstallScreenBindings(container);
    container.Bind<UI::UIManager>().ToInstance(RequireAuthored(_uIManager.Get(), "UIManagerInstaller", "_uIManager"));
}

void PlayerServicesInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<PlayerModule::IWallet>().ToSingle<PlayerModule::Wallet>();
    container.Bind<PlayerModule::ILevelProgression>().ToSingle<PlayerModule::LevelProgression>();
    container.Bind<PlayerModule::ISettings>().ToSingle<PlayerModule::Settings>();
    container.Bind<PlayerModule::IPrivacyPolicy>().ToSingle<PlayerModule::PrivacyPolicy>();
    container.Bind<PlayerModule::IUpgrades>().ToSingle<PlayerModule::Upgrades>();
    container.Bind<PlayerModule::IPlayer>().ToSingle<PlayerModule::Player>();
}

}  // namespace Core::Installers
