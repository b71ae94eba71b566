#include "combat/EnemyLeader.h"

#include <algorithm>
#include <array>

#include "combat/Attacker.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Core::Gameplay {

void EnemyLeader::Start() {
    CanvasInfoPanel* panel = _healthPanel.Get();
    const Attacker* fighter = GetComponent<Attacker>();
    if (panel != nullptr && fighter != nullptr) {
        panel->InitHp(fighter->Hp());
        panel->Show();
    }
}

void EnemyLeader::KeepNameWithin(float left, float right) {
    Engine::UI::Text* name = _nameLabel.Get();
    Engine::UI::RectTransform* box =
        name != nullptr ? name->gameObject().GetComponent<Engine::UI::RectTransform>() : nullptr;
    Engine::UI::Canvas* canvas = box != nullptr ? box->canvas() : nullptr;
    Engine::UI::RectTransform* root = canvas != nullptr ? canvas->rectTransform() : nullptr;
    if (root == nullptr || !(left <= right)) {
        return;
    }
    const std::array<glm::vec3, 4> corners = box->WorldCorners();
    float lowest = corners[0].x;
    float highest = corners[0].x;
    for (const glm::vec3& corner : corners) {
        lowest = std::min(lowest, corner.x);
        highest = std::max(highest, corner.x);
    }
    float shift = 0.0f;
    if (highest - lowest >= right - left) {
        shift = (left + right - lowest - highest) * 0.5f;
    } else if (lowest < left) {
        shift = left - lowest;
    } else if (highest > right) {
        shift = right - highest;
    }
    // The canvas root carries the name; its own place is the object's, not the layout's.
    Engine::Transform& placed = root->transform();
    placed.SetPosition(placed.position() + glm::vec3(shift, 0.0f, 0.0f));
}

}  // namespace Core::Gameplay
