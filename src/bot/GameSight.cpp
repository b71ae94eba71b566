#include "bot/GameSight.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "arena/BattleArenaController.h"
#include "arena/Cell.h"
#include "level/LevelController.h"
#include "level/NumberGate.h"
#include "level/ObstecalTrigger.h"
#include "level/PlayerPlatformController.h"
#include "level/TrigerBort.h"
#include "level/unit/SolderController.h"
#include "platform/anim/Spinner.h"
#include "platform/di/DiContainer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InputState.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "ui/Lobby/UpgradeButton.h"
#include "ui/UiReport.h"

namespace Core::Bot {

namespace {

// A point of the shown UI element's rectangle (0 to 1 across it from its bottom-left), as a
// fraction of the screen.
std::optional<glm::vec2> ElementAt(Engine::World& world, const char* name, glm::vec2 within = {0.5f, 0.5f}) {
    Engine::GameObject* element = world.Find(name);
    if (element == nullptr || !element->activeInHierarchy()) {
        return std::nullopt;
    }
    auto* rect = element->GetComponent<Engine::UI::RectTransform>();
    const Engine::InputState* input = world.System<Engine::InputState>();
    if (rect == nullptr || input == nullptr) {
        return std::nullopt;
    }
    const Engine::UI::Rect screen = rect->ScreenRect();
    const glm::vec2 point = screen.min + screen.size * within;
    return glm::vec2(point.x / static_cast<float>(input->screenWidth()),
                     point.y / static_cast<float>(input->screenHeight()));
}

// A label's text read as a whole number, as the eye reads it; none for anything else.
std::optional<int> NumberOf(const std::string& text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> NumberIn(const Engine::Json::Value& labels, const char* key) {
    if (!labels.contains(key) || !labels[key].is_string()) {
        return std::nullopt;
    }
    return NumberOf(labels[key].get<std::string>());
}

// "+6" or "-2" as a gate shows it.
bool ReadSigned(const std::string& text, int& value) {
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) {
        return false;
    }
    auto [ptr, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size()) {
        return false;
    }
    value = text[0] == '-' ? -value : value;
    return true;
}

bool Flag(const Engine::Json::Value& shown, const char* key) {
    return shown.contains(key) && shown[key].is_boolean() && shown[key].get<bool>();
}

// The x-z footprint of a box on the ground.
struct Footprint {
    float x0, x1, z0, z1;
};

Footprint FootprintOf(const Engine::BoxCollider& box) {
    const Engine::OrientedBox world = box.worldBox();
    const glm::vec3 half = world.EnclosingHalfExtents();
    return {world.center.x - half.x, world.center.x + half.x, world.center.z - half.z, world.center.z + half.z};
}

// Where a turning box reaches over its whole turn, about its own object's pivot: a person who sees
// a bar spin or a barrier swing keeps out of all of its reach, not only out of where it points in
// this frame. A swing is taken as far either way from where it is now.
Footprint SweptFootprintOf(const Engine::BoxCollider& box, const Engine::Spinner& spinner) {
    const glm::vec3 ownAxis = spinner.axis();
    if (!(glm::length(ownAxis) > 0.0f)) {
        return FootprintOf(box);
    }
    const Engine::OrientedBox world = box.worldBox();
    const glm::vec3 pivot = box.transform().position();
    const glm::vec3 axis = glm::normalize(box.transform().rotation() * ownAxis);
    std::array<glm::vec3, 8> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        glm::vec3 corner = world.center;
        for (std::size_t a = 0; a < 3; ++a) {
            const float sign = ((i >> a) & 1U) != 0 ? 1.0f : -1.0f;
            corner += world.axes[a] * (sign * world.halfExtents[a]);
        }
        corners[i] = corner;
    }
    const float reach = spinner.swingDegrees() > 0.0f ? std::min(spinner.swingDegrees(), 180.0f) : 180.0f;
    constexpr int kSteps = 36;
    constexpr float kFar = std::numeric_limits<float>::max();
    Footprint f{kFar, -kFar, kFar, -kFar};
    for (int step = 0; step <= kSteps; ++step) {
        const float degrees = -reach + 2.0f * reach * static_cast<float>(step) / kSteps;
        const glm::quat turn = glm::angleAxis(glm::radians(degrees), axis);
        for (const glm::vec3& corner : corners) {
            const glm::vec3 p = pivot + turn * (corner - pivot);
            f = {std::min(f.x0, p.x), std::max(f.x1, p.x), std::min(f.z0, p.z), std::max(f.z1, p.z)};
        }
    }
    return f;
}

// The track as the camera shows it: where its edges are on the screen at a distance along it.
class TrackView {
public:
    TrackView(const Engine::Camera& camera, float groundY, float left, float right)
        : _camera(camera), _y(groundY), _left(left), _right(right) {}

    bool Visible(float z) const {
        const glm::vec3 l = _camera.WorldToViewportPoint({_left, _y, z});
        const glm::vec3 r = _camera.WorldToViewportPoint({_right, _y, z});
        return l.z > _camera.nearClipPlane() && l.z < _camera.farClipPlane() && l.y >= 0.0f && l.y <= 1.0f &&
               r.x > 0.0f && l.x < 1.0f;
    }
    // 0 at the left edge, 1 at the right edge, read on the screen at distance z.
    float Lane(float x, float z) const {
        const float l = _camera.WorldToViewportPoint({_left, _y, z}).x;
        const float r = _camera.WorldToViewportPoint({_right, _y, z}).x;
        return (_camera.WorldToViewportPoint({x, _y, z}).x - l) / (r - l);
    }
    float Width(float z) const {
        return _camera.WorldToViewportPoint({_right, _y, z}).x - _camera.WorldToViewportPoint({_left, _y, z}).x;
    }

private:
    const Engine::Camera& _camera;
    float _y, _left, _right;
};

}  // namespace

GameSight::GameSight(Engine::World& world, Engine::DiContainer& container) : _world(world), _container(container) {}

int GameSight::IdOf(const Engine::GameObject& object) {
    auto [it, added] = _ids.try_emplace(&object, _nextId);
    if (added) {
        ++_nextId;
    }
    return it->second;
}

Sight GameSight::Look() {
    Sight sight;
    const UI::UiReport ui = UI::ReadUiReport();
    sight.lobby = Flag(ui.shown, "lobby");
    sight.game = Flag(ui.shown, "game");
    sight.win = Flag(ui.shown, "win");
    sight.fail = Flag(ui.shown, "fail");
    sight.addHint = Flag(ui.shown, "addHint");
    sight.mergeHint = Flag(ui.shown, "mergeHint");
    if (Flag(ui.shown, "fight")) {
        sight.fightButton = ElementAt(_world, "FightButton");
    }
    if (Flag(ui.shown, "add")) {
        sight.addButton = ElementAt(_world, "AddSoldierButton");
        sight.price = NumberIn(ui.labels, "game.price");
        if (Flag(ui.shown, "freeBadge")) {
            sight.freeSoldiers = NumberIn(ui.labels, "game.freeSoldiers");
        }
    }
    if (sight.win) {
        sight.nextButton = ElementAt(_world, "NextLevelButton");
    }
    if (sight.fail) {
        sight.retryButton = ElementAt(_world, "RetryButton");
    }
    if (sight.mergeHint) {
        sight.mergeArrowTail = ElementAt(_world, "MergeArrow", {0.0f, 0.5f});
        sight.mergeArrowTip = ElementAt(_world, "MergeArrow", {1.0f, 0.5f});
    }
    if (sight.game) {
        sight.coins = NumberIn(ui.labels, "game.coins");
    }
    if (sight.lobby) {
        sight.lobbyCoins = NumberIn(ui.labels, "lobby.coins");
        for (const UI::UpgradeButton* button : _world.FindObjectsOfType<UI::UpgradeButton>()) {
            if (auto at = ElementAt(_world, button->gameObject().name().c_str())) {
                sight.upgrades.push_back({*at, NumberOf(button->PriceText())});
            }
        }
    }

    auto& level = _container.Resolve<Level::LevelController>(Level::LevelController::Identifier);
    const Engine::Camera* camera = Engine::Camera::main();
    Engine::GameObject* runner = level.Runner();
    const Gameplay::BattleArenaController* arena = level.BattleController();
    if (camera == nullptr) {
        return sight;
    }
    if (arena != nullptr) {
        for (const auto& ref : arena->PlayerCellPosition()) {
            const Gameplay::Cell* cell = ref.Get();
            if (cell == nullptr) {
                continue;
            }
            const glm::vec3 at = camera->WorldToViewportPoint(cell->GetTransform().position());
            if (at.z <= camera->nearClipPlane() || at.x < 0.0f || at.x > 1.0f || at.y < 0.0f || at.y > 1.0f) {
                continue;
            }
            const Gameplay::SolderController* soldier = cell->Solder();
            const bool full = cell->State() == Storage::CellState::Full && soldier != nullptr;
            sight.cells.push_back({cell->CellIndex(), glm::vec2(at.x, at.y),
                                   full ? static_cast<int>(soldier->TypeSolderS()) : 0, cell->StatusOutlienCell()});
        }
        if (const Engine::BoxCollider* pad = arena->SalePad(); pad != nullptr && pad->enabled()) {
            const glm::vec3 at = camera->WorldToViewportPoint(pad->gameObject().transform().position());
            if (at.z > camera->nearClipPlane() && at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f) {
                sight.salePad = glm::vec2(at.x, at.y);
            }
        }
    }
    if (runner == nullptr) {
        return sight;
    }
    if (runner != _runnerSeen) {
        _ids.clear();
        _runnerSeen = runner;
    }

    // The track's inner edges, from its borders.
    float left = -2.0f;
    float right = 2.0f;
    bool haveLeft = false;
    bool haveRight = false;
    for (const TrigerBort* border : _world.FindObjectsOfType<TrigerBort>()) {
        const auto* box = border->gameObject().GetComponent<Engine::BoxCollider>();
        if (box == nullptr) {
            continue;
        }
        const Footprint f = FootprintOf(*box);
        if (border->_bortTyp == BortTyp::Left) {
            left = haveLeft ? std::max(left, f.x1) : f.x1;
            haveLeft = true;
        } else if (border->_bortTyp == BortTyp::Right) {
            right = haveRight ? std::min(right, f.x0) : f.x0;
            haveRight = true;
        }
    }
    if (right <= left) {
        return sight;
    }
    const glm::vec3 runnerAt = runner->transform().position();
    const TrackView track(*camera, runnerAt.y, left, right);
    if (!track.Visible(runnerAt.z)) {
        return sight;
    }
    const float squadWidth = track.Width(runnerAt.z);
    auto depthAt = [&](float z) { return squadWidth / std::max(track.Width(z), 1e-6f); };

    const auto* platform = runner->GetComponent<Gameplay::PlayerPlatformController>();
    if (const auto* deck = runner->GetComponent<Engine::BoxCollider>(); deck != nullptr && deck->enabled()) {
        const Footprint f = FootprintOf(*deck);
        sight.platformSeen = true;
        sight.platformLeft = track.Lane(f.x0, runnerAt.z);
        sight.platformRight = track.Lane(f.x1, runnerAt.z);
    }
    if (platform != nullptr) {
        for (const auto& ref : platform->Squad()) {
            const Gameplay::SolderController* soldier = ref.Get();
            if (soldier == nullptr || !soldier->gameObject().activeInHierarchy() ||
                !soldier->transform().IsChildOf(runner->transform())) {
                continue;
            }
            const auto* box = soldier->gameObject().GetComponent<Engine::BoxCollider>();
            const Footprint f = box ? FootprintOf(*box) : Footprint{0, 0, 0, 0};
            const float x = soldier->transform().position().x;
            sight.squad.push_back({track.Lane(x, runnerAt.z),
                                   box ? (track.Lane(f.x1, runnerAt.z) - track.Lane(f.x0, runnerAt.z)) / 2 : 0});
        }
    }

    auto see = [&](const Engine::GameObject& object, SeenKind kind, const Footprint& f, int amount = 0) {
        if (f.z1 < runnerAt.z - 1.0f || !track.Visible(std::max(f.z0, runnerAt.z))) {
            return;
        }
        const float zNear = std::max(f.z0, runnerAt.z - 1.0f);
        SeenThing thing;
        thing.kind = kind;
        thing.id = IdOf(object);
        thing.laneLeft = track.Lane(f.x0, zNear);
        thing.laneRight = track.Lane(f.x1, zNear);
        thing.nearDepth = depthAt(f.z0);
        thing.farDepth = depthAt(f.z1);
        thing.amount = amount;
        if (thing.laneRight < 0.0f || thing.laneLeft > 1.0f) {
            return;
        }
        sight.ahead.push_back(thing);
    };
    for (const Gameplay::ObstecalTrigger* obstacle : _world.FindObjectsOfType<Gameplay::ObstecalTrigger>()) {
        const auto* box = obstacle->gameObject().GetComponent<Engine::BoxCollider>();
        if (box == nullptr || !box->enabled() || !obstacle->gameObject().activeInHierarchy()) {
            continue;
        }
        const bool battle = obstacle->ObstecalT() == Gameplay::TypeObstecal::LocalBattel;
        const auto* spinner = obstacle->gameObject().GetComponent<Engine::Spinner>();
        see(obstacle->gameObject(), battle ? SeenKind::LocalBattle : SeenKind::Killer,
            spinner != nullptr && spinner->enabled() ? SweptFootprintOf(*box, *spinner) : FootprintOf(*box));
    }
    for (const Gameplay::NumberGate* gate : _world.FindObjectsOfType<Gameplay::NumberGate>()) {
        const auto* box = gate->gameObject().GetComponent<Engine::BoxCollider>();
        const Engine::UI::Text* label = gate->Label();
        int amount = 0;
        if (box == nullptr || !box->enabled() || !gate->gameObject().activeInHierarchy() || label == nullptr ||
            !ReadSigned(label->text(), amount)) {
            continue;
        }
        see(gate->gameObject(), SeenKind::Gate, FootprintOf(*box), amount);
    }
    for (const Gameplay::SolderController* soldier : _world.FindObjectsOfType<Gameplay::SolderController>()) {
        const Engine::GameObject& object = soldier->gameObject();
        if (!object.activeInHierarchy() || soldier->CurrentMove().IsActive() ||
            soldier->transform().IsChildOf(runner->transform()) ||
            (arena != nullptr && soldier->transform().IsChildOf(arena->transform()))) {
            continue;
        }
        const auto* box = object.GetComponent<Engine::BoxCollider>();
        if (box != nullptr) {
            see(object, SeenKind::FreeSoldier, FootprintOf(*box));
        }
    }
    std::sort(sight.ahead.begin(), sight.ahead.end(),
              [](const SeenThing& a, const SeenThing& b) { return a.nearDepth < b.nearDepth; });
    return sight;
}

}  // namespace Core::Bot
