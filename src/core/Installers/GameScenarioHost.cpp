#include "core/Installers/GameScenarioHost.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "arena/BattleArenaController.h"
#include "arena/Cell.h"
#include "arena/PlayerInputSystem.h"
#include "bot/GameSight.h"
#include "bot/PlayerBot.h"
#include "bot/PointerFinger.h"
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
#include "platform/di/DiContainer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Texts.h"
#include "player/ILevelProgression.h"
#include "player/IPlayer.h"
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

// Where those fighters stand in the world, [x, y, z] each.
template <class Fighter>
Json FighterSpots(const Engine::World& world, const Gameplay::BattleArenaController* arena) {
    Json spots = Json::array();
    if (arena == nullptr) {
        return spots;
    }
    for (const Fighter* fighter : world.FindObjectsOfType<Fighter>()) {
        if (!fighter->IsDead() && fighter->transform().IsChildOf(arena->transform())) {
            const glm::vec3 at = fighter->transform().position();
            spots.push_back(Json::array({Rounded(at.x), Rounded(at.y), Rounded(at.z)}));
        }
    }
    return spots;
}

}  // namespace

// A sensible player that only steers: lobby, arena and result screens stay the script's.
struct GameScenarioHost::Autopilot {
    Autopilot(Engine::World& world, Engine::DiContainer& container)
        : sight(world, container), finger(world), bot(Bot::Policy::Sensible, kAutopilotSeed, finger) {
        bot.SetSteeringOnly(true);
    }
    Bot::GameSight sight;
    Bot::PointerFinger finger;
    Bot::PlayerBot bot;
};

GameScenarioHost::GameScenarioHost(Engine::World& world, Engine::DiContainer& container)
    : _world(world), _container(container) {}

Level::LevelController& GameScenarioHost::Levels() const {
    return _container.Resolve<Level::LevelController>(Level::LevelController::Identifier);
}

PlayerModule::ILevelProgression& GameScenarioHost::Progression() const {
    return _container.Resolve<PlayerModule::ILevelProgression>();
}

const std::vector<GameScenarioHost::Member>& GameScenarioHost::Members() {
    using Host = const GameScenarioHost&;
    using PlayerModule::MoneyType;
    static const std::vector<Member> members = {
        {"app",
         [](Host h) { return StateName(&h._container.Resolve<States::IStateMachine<States::ApplicationStates>>()); }},
        {"state",
         [](Host h) { return StateName(&h._container.Resolve<States::GameplayState>().GameplayStateMachine()); }},
        {"level", [](Host h) { return Json(h.Progression().CurrentLevel().Value()); }},
        {"coins",
         [](Host h) { return Json(h._container.Resolve<PlayerModule::IWallet>().GetMoneyCount(MoneyType::Coins)); }},
        {"gems",
         [](Host h) { return Json(h._container.Resolve<PlayerModule::IWallet>().GetMoneyCount(MoneyType::Gemstone)); }},
        {"freeSoldiers", [](Host h) { return Json(h.Progression().CurrentCountFreeSoldier().Value()); }},
        {"price", [](Host h) { return Json(h.Progression().CurentAmmontNewSolder().Value()); }},
        {"shownPrice", [](Host h) { return Json(h.Progression().AmmontAtlevelNewSolder().Value()); }},
        {"bought", [](Host h) { return Json(h.Progression().AddSoldierButtonLevel().Value()); }},
        {"upgrades",
         [](Host h) {
             Json levels = Json::object();
             PlayerModule::IUpgrades& upgrades = h._container.Resolve<PlayerModule::IPlayer>().Upgrades();
             for (PlayerModule::UpgradeType type : PlayerModule::kUpgradeTypes) {
                 levels[std::string(EnumName(type))] = upgrades.Level(type);
             }
             return levels;
         }},
        {"strength",
         [](Host h) {
             const Gameplay::BattleArenaController* arena = h.Levels().BattleController();
             return arena ? Json{{"player", arena->ShownStrength(true)}, {"enemy", arena->ShownStrength(false)}}
                          : Json::object();
         }},
        {"shown", [](Host) { return Json(UI::ReadUiReport().shown); }},
        {"labels", [](Host) { return Json(UI::ReadUiReport().labels); }},
        {"language",
         [](Host h) {
             const auto* texts = h._world.System<Engine::UI::Texts>();
             return Json(texts != nullptr ? texts->language() : std::string());
         }},
        {"cells",
         [](Host h) {
             const Gameplay::BattleArenaController* arena = h.Levels().BattleController();
             return arena ? Cells(arena->PlayerCellPosition()) : Json::array();
         }},
        {"enemyCells",
         [](Host h) {
             const Gameplay::BattleArenaController* arena = h.Levels().BattleController();
             return arena ? Cells(arena->EnemyCellPositiop()) : Json::array();
         }},
        {"squad",
         [](Host h) {
             const Engine::GameObject* runner = h.Levels().Runner();
             const auto* platform = runner ? runner->GetComponent<Gameplay::PlayerPlatformController>() : nullptr;
             return Json(platform ? static_cast<int>(platform->LiveSolderCount()) : 0);
         }},
        {"runner",
         [](Host h) {
             const Level::LevelController& levels = h.Levels();
             const Engine::GameObject* runner = levels.Runner();
             if (runner == nullptr) {
                 return Json(nullptr);
             }
             const glm::vec3 at = runner->transform().position();
             return Json{{"x", Rounded(at.x)}, {"z", Rounded(at.z)}, {"moving", levels.PlayerIsMoving()}};
         }},
        {"result", [](Host h) { return Json(h.Levels().StatusWinBattelResul()); }},
        {"fighters",
         [](Host h) {
             const Gameplay::BattleArenaController* arena = h.Levels().BattleController();
             return Json{{"player", LivingFighters<Gameplay::PlayerAttack>(h._world, arena)},
                         {"enemy", LivingFighters<Gameplay::EnemyAttack>(h._world, arena)}};
         }},
        {"fighterSpots",
         [](Host h) {
             const Gameplay::BattleArenaController* arena = h.Levels().BattleController();
             return Json{{"player", FighterSpots<Gameplay::PlayerAttack>(h._world, arena)},
                         {"enemy", FighterSpots<Gameplay::EnemyAttack>(h._world, arena)}};
         }},
        {"time", [](Host h) { return Json(Rounded(h._world.time().time())); }},
        {"frame", [](Host h) { return Json(h._world.time().frameCount()); }},
    };
    return members;
}

GameScenarioHost::~GameScenarioHost() = default;

bool GameScenarioHost::SetAutopilot(bool on) {
    if (on && !_autopilot) {
        _autopilot = std::make_unique<Autopilot>(_world, _container);
    }
    if (!on && _autopilotOn) {
        _autopilot->bot.LetGo();
    }
    _autopilotOn = on;
    return true;
}

void GameScenarioHost::BeforeFrame(double seconds) {
    if (_autopilotOn) {
        _autopilot->bot.Tick(_autopilot->sight.Look(), seconds);
    }
}

Json GameScenarioHost::Dump() {
    Json dump;
    for (const Member& member : Members()) {
        dump[member.name] = member.read(*this);
    }
    return dump;
}

std::optional<Json> GameScenarioHost::DumpMember(const std::string& name) {
    for (const Member& member : Members()) {
        if (name == member.name) {
            return member.read(*this);
        }
    }
    return std::nullopt;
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
    struct Kind {
        std::string_view prefix;
        bool enemy;
        float height;  // above the cell's centre
    };
    static constexpr std::array<Kind, 3> kKinds = {Kind{"cell.", false, 0.0f}, Kind{"enemyCell.", true, 0.0f},
                                                   Kind{"chest.", false, Gameplay::PlayerInputSystem::ChestHeight}};
    for (const Kind& kind : kKinds) {
        if (name.compare(0, kind.prefix.size(), kind.prefix) != 0) {
            continue;
        }
        std::size_t index = 0;
        const char* begin = name.data() + kind.prefix.size();
        const char* end = name.data() + name.size();
        const auto [ptr, ec] = std::from_chars(begin, end, index);
        if (ec != std::errc{} || ptr != end || begin == end) {
            return std::nullopt;
        }
        return CellPoint(kind.enemy, index, kind.height);
    }
    return std::nullopt;
}

std::optional<glm::vec2> GameScenarioHost::CellPoint(bool enemy, std::size_t index, float height) {
    const Gameplay::BattleArenaController* arena = Levels().BattleController();
    Engine::Camera* camera = Engine::Camera::main();
    if (arena == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    const auto& cells = enemy ? arena->EnemyCellPositiop() : arena->PlayerCellPosition();
    const Gameplay::Cell* cell = index < cells.size() ? cells[index].Get() : nullptr;
    if (cell == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 screen =
        camera->WorldToScreenPoint(cell->GetTransform().position() + glm::vec3(0.0f, height, 0.0f));
    return glm::vec2(screen.x, screen.y);
}

}  // namespace Core
