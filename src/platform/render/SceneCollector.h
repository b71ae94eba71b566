#pragma once
// Gathers what a world shows into a SceneDrawList: every enabled MeshRenderer of an active object
// seen by the main camera (the first enabled Camera on an active object tagged "MainCamera"),
// posed soldier figures part by part, a ground shadow for each opaque solid, and the sprites of
// playing particle effects. Objects outside the camera's view are left out.
// Owns the figures' animation state, so one collector should serve one world's frames in turn.
// Does not touch GL.

#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/FigureAnimation.h"
#include "platform/render/SceneDrawList.h"

namespace Engine {
class World;
}  // namespace Engine

namespace Engine::Render {

class SceneCollector {
public:
    // `size` is the target in pixels (its aspect shapes the projection).
    // Seen through Camera::MainIn(world); nothing is collected without one.
    void Collect(World& world, glm::ivec2 size, SceneDrawList& out);

private:
    FigureAnimation _figures;
    std::vector<FigurePart> _parts;
    std::set<std::string, std::less<>> _unknownMeshes;  // warned about once each
};

}  // namespace Engine::Render
