#include "core/Installers/GameScenarioHost.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "arena/BattleArenaController.h"
#include "arena/Cell.h"
#include "combat/EnemyAttack.h"
#include "combat/PlayerAttack.h"
#include "core/DISimple/ServiceLocator.h"
#include "core/States/ApplicationStates.h"
#include "core/States/GameplayStates.h"
#include "core/States/IStateMachine.h"
#include "flow/States/GameplayState.h"
#include "level/LevelController.h"
#include "level/PlayerPlatformController.h"
#include "level/unit/SolderController.h"
#include "platform/scene/Camera.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "player/ILevelProgression.h"
#include "player/IWallet.h"
#include "player/records/TypeSolder.h"
#include "ui/UiReport.h"

namespace Core {

namespace {

using Json = nlohmann::ordered_json;

// Game time and positions are rounded so that dumps compare well across runs and machines.
double Rounded(double value, double step = 1e-4) {
    return std::round(value / step) * step;
}

template <class E>
Json StateName(States::IStateMachine<E>* machine) {
    if (machine == nullptr || machine->Current() == nullptr) {
        return nullptr;
    }
    return std::string(EnumName(machine->Current()->State()));
}

Json Cells(const std::vector<Engine::Ref<Gameplay::Cell>>& cells) {
    Json list = Json::array();
    for (const auto& ref : cells) {
        const Gameplay::Cell* cell = ref.Get();
        if (cell == nullptr) {
            continue;
        }
        const Gameplay::SolderController* soldier = cell->Solder();
        const bool full = cell->State() == Storage::CellState::Full;
        list.push_back(
            {{"index", cell->CellIndex()},
             {"state", std::string(EnumName(cell->State()))},
             {"grade", std::string(EnumName(full && soldier ? soldier->TypeSolderS() : Storage::TypeSolder::Th_Empti))},
             {"outlined", cell->StatusOutlienCell()}});
    }
    return list;
}

// Fighters standing in the arena (soldiers still on the track carry fighter parts too).
template <class Fighter>
int LivingFighters(const Engine::World& world, const Gameplay::BattleArenaController* arena) {
    if (arena == nullptr) {
        return 0;
    }
    int count = 0;
    for (const Fighter* fighter : world.FindObjectsOfType<Fighter>()) {
        if (!fighter->IsDead() && fighter->transform().IsChildOf(arena->transform())) {
            ++count;
        }
    }
    return count;
}

}  // namespace

GameScenarioHost::GameScenarioHost(Engine::World& world, Engine::DiContainer& container)
    : _world(world), _container(container) {}

Json GameScenarioHost::Dump() {
    auto& levelController = _container.Resolve<Level::LevelController>(Level::LevelController::Identifier);
    auto& progression = _container.Resolve<PlayerModule::ILevelProgression>();
    auto& wallet = _container.Resolve<PlayerModule::IWallet>();
    auto& gameplay = _container.Resolve<States::GameplayState>();
    auto* appMachine = &_container.Resolve<States::IStateMachine<States::ApplicationStates>>();

    Json dump;
    dump["app"] = StateName(appMachine);
    dump["state"] = StateName(&gameplay.GameplayStateMachine());
    dump["level"] = progression.CurrentLevel().Value();
    dump["coins"] = wallet.GetMoneyCount(PlayerModule::MoneyType::Coins);
    dump["gems"] = wallet.GetMoneyCount(PlayerModule::MoneyType::Gemstone);
    dump["freeSoldiers"] = progression.CurrentCountFreeSoldier().Value();
    dump["price"] = progression.CurentAmmontNewSolder().Value();
    dump["shownPrice"] = progression.AmmontAtlevelNewSolder().Value();
    dump["bought"] = progression.AddSoldierButtonLevel().Value();

    const UI::UiReport ui = UI::ReadUiReport();
    dump["shown"] = ui.shown;
    dump["labels"] = ui.labels;

    const Gameplay::BattleArenaController* arena = levelController.BattleController();
    dump["cells"] = arena ? Cells(arena->PlayerCellPosition()) : Json::array();
    dump["enemyCells"] = arena ? Cells(arena->EnemyCellPositiop()) : Json::array();

    const Engine::GameObject* runner = levelController.Runner();
    const auto* platform = runner ? runner->GetComponent<Gameplay::PlayerPlatformController>() : nullptr;
    dump["squad"] = platform ? static_cast<int>(platform->LiveSolderCount()) : 0;
    if (runner != nullptr) {
        const glm::vec3 at = runner->transform().position();
        dump["runner"] = {{"x", Rounded(at.x)}, {"z", Rounded(at.z)}, {"moving", levelController.PlayerIsMoving()}};
    } else {
        dump["runner"] = nullptr;
    }
    dump["result"] = levelController.StatusWinBattelResul();
    dump["fighters"] = {{"player", LivingFighters<Gameplay::PlayerAttack>(_world, arena)},
                        {"enemy", LivingFighters<Gameplay::EnemyAttack>(_world, arena)}};
    dump["time"] = Rounded(_world.time().time());
    dump["frame"] = _world.time().frameCount();
    return dump;
}

std::optional<glm::vec2> GameScenarioHost::ElementCenter(const std::string& name) {
    Engine::GameObject* element = _world.Find(name);
    if (element == nullptr) {
        return std::nullopt;
    }
    auto* rect = element->GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    return rect->ScreenRect().center();
}

std::optional<glm::vec2> GameScenarioHost::NamedPoint(const std::string& name) {
    constexpr std::string_view kCell = "cell.";
    if (name.compare(0, kCell.size(), kCell) != 0) {
        return std::nullopt;
    }
    std::size_t index = 0;
    const char* begin = name.data() + kCell.size();
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(begin, end, index);
    if (ec != std::errc{} || ptr != end || begin == end) {
        return std::nullopt;
    }
    return PlayerCellPoint(index);
}

std::optional<glm::vec2> GameScenarioHost::PlayerCellPoint(std::size_t index) {
    auto& levelController = _container.Resolve<Level::LevelController>(Level::LevelController::Identifier);
    const Gameplay::BattleArenaController* arena = levelController.BattleController();
    Engine::Camera* camera = Engine::Camera::main();
    if (arena == nullptr || camera == nullptr || index >= arena->PlayerCellPosition().size()) {
        return std::nullopt;
    }
    const Gameplay::Cell* cell = arena->PlayerCellPosition()[index].Get();
    if (cell == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(cell->GetTransform().position());
    return glm::vec2(screen.x, screen.y);
}

}  // namespace Core
