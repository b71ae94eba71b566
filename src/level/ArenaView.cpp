#include "level/ArenaView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "arena/BattleArenaController.h"
#include "arena/Cell.h"
#include "combat/CanvasInfoPanel.h"
#include "combat/EnemyLeader.h"
#include "level/CameraFollow.h"
#include "level/unit/SolderController.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Core::Level {

namespace {

struct Placement {
    glm::vec3 position;
    glm::quat turn;
};

Placement CameraPlacement() {
    using Gameplay::CameraFollow;
    const glm::quat rigTurn = Engine::EulerToQuat(CameraFollow::ArenaViewEuler);
    return {CameraFollow::ArenaViewPosition + rigTurn * CameraFollow::PulledBackCameraPosition,
            rigTurn * Engine::EulerToQuat(CameraFollow::CameraEuler)};
}

// A leader's health bar and name hang over its head, shown from its first frame in the cell.
void AddLeaderMarks(const Gameplay::SolderController& soldier, std::vector<glm::vec3>& points) {
    const auto* leader = soldier.GetComponent<Gameplay::EnemyLeader>();
    if (leader == nullptr) {
        return;
    }
    if (const Gameplay::CanvasInfoPanel* panel = leader->HealthPanel()) {
        if (const auto corners = panel->BarCorners()) {
            points.insert(points.end(), corners->begin(), corners->end());
        }
    }
    if (const Engine::UI::Text* name = leader->NameLabel()) {
        if (auto* rect = name->gameObject().GetComponent<Engine::UI::RectTransform>()) {
            const std::array<glm::vec3, 4> corners = rect->WorldCorners();
            points.insert(points.end(), corners.begin(), corners.end());
        }
    }
}

}  // namespace

Engine::ViewMargins ArenaView::FrameMargins(float aspect) {
    if (!(aspect > 0.0f)) {
        return {FrameSides, FrameBottomAtLeast, FrameBottomAtLeast};
    }
    const float unitsHigh = HudCanvasWidth / aspect;
    return {FrameSides, std::max(FrameBottomAtLeast, (HudBottom + HudClearance) / unitsHigh),
            (HudTop + HudClearance) / unitsHigh};
}

glm::vec3 ArenaView::ViewportPoint(const glm::vec3& world, float fieldOfView, float aspect) {
    const Placement camera = CameraPlacement();
    const glm::vec3 view = glm::inverse(camera.turn) * (world - camera.position);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    if (view.z <= 0.0f) {
        return {0.5f, 0.5f, view.z};
    }
    const float x = view.x / (view.z * tanHalf * aspect);
    const float y = view.y / (view.z * tanHalf);
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, view.z};
}

bool ArenaView::Frames(const glm::vec3& world) {
    const glm::vec3 p = ViewportPoint(world);
    return p.z > 0.0f && p.x >= Margin && p.x <= 1.0f - Margin && p.y >= Margin && p.y <= 1.0f - Margin;
}

std::vector<glm::vec3> ArenaView::FramePoints(const Gameplay::BattleArenaController& arena) {
    std::vector<glm::vec3> points;
    for (const auto* cells : {&arena.PlayerCellPosition(), &arena.EnemyCellPositiop()}) {
        for (const Engine::Ref<Gameplay::Cell>& ref : *cells) {
            const Gameplay::Cell* cell = ref.Get();
            if (cell == nullptr) {
                continue;
            }
            const glm::vec3 centre = cell->GetTransform().position();
            for (const float dx : {-CellHalfSize, CellHalfSize}) {
                for (const float dz : {-CellHalfSize, CellHalfSize}) {
                    points.push_back(centre + glm::vec3(dx, 0.0f, dz));
                }
            }
            points.push_back(centre + glm::vec3(0.0f, SoldierTop, 0.0f));
            if (const Gameplay::SolderController* soldier = cell->Solder()) {
                AddLeaderMarks(*soldier, points);
            }
        }
    }
    return points;
}

float ArenaView::FramedFieldOfView(std::span<const glm::vec3> points, float aspect) {
    const Placement camera = CameraPlacement();
    return std::max(FieldOfView,
                    Engine::FieldOfViewFraming(camera.position, camera.turn, points, aspect, FrameMargins(aspect)));
}

}  // namespace Core::Level
