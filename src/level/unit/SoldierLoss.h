#pragma once
// What a player sees of a soldier the track takes (an obstacle's hit, a local battle's clash):
// a copy of its figure, in its colours and dress, knocked along `knock` (world units) as it
// falls, with a burst in its colour, gone after LossSeconds. The copy is a scene root of its own,
// outliving the soldier, which the caller then destroys as before; it carries nothing of the
// unit (no grade, no collider), so nothing counts it or collides with it.

#include <glm/vec3.hpp>

namespace Engine {
class GameObject;
}

namespace Core::Gameplay {

inline constexpr float LossKnockSeconds = 0.45f;
inline constexpr float LossSeconds = 0.9f;

// Does nothing for a soldier that draws no mesh.
void PlaySoldierLoss(const Engine::GameObject& soldier, const glm::vec3& knock);

}  // namespace Core::Gameplay
