#pragma once
// What one frame of the 3D scene draws, gathered on the CPU: mesh instances grouped by primitive
// (solids, solids at low detail, large solids, see-through ones and ground shadows), particle
// sprites, and the camera they are seen by.
// SceneCollector fills it from a world; SceneRenderer draws it in a few calls.

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/MeshShapes.h"
#include "platform/render/ParticleSprites.h"

namespace Engine::Render {

// One placed primitive. Normals are turned by the model matrix itself: exact for turns and even
// scales, and for boxes scaled unevenly (their normals lie along the axes); close enough on
// unevenly scaled round shapes.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 colour;
};

struct SceneView {
    bool hasCamera = false;
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};                      // the camera's place in the world
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};  // world directions of the screen's axes, for sprites
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
};

using InstanceBatches = std::array<std::vector<MeshInstance>, kPrimitiveCount>;

struct SceneDrawList {
    // Solids wider than this (floors, the track, walls) are drawn after the rest, so what stands
    // on them hides their pixels before they are shaded.
    static constexpr float kBackdropRadius = 4.0f;

    SceneView view;
    InstanceBatches opaque;
    // Opaque too, drawn at low detail: the figures' parts (small and many) and solids small on
    // the target.
    InstanceBatches lowDetail;
    InstanceBatches backdrop;  // opaque too, drawn after `opaque` and `lowDetail`
    InstanceBatches transparent;
    InstanceBatches shadows;  // flattened copies of the opaque casters, at low detail; only `model` is used
    std::vector<Sprite> sprites;

    void Clear();
    std::size_t InstanceCount() const;  // solids and see-through, not shadows
};

// The direction towards the sun, in world space: high, a little behind the camera's usual
// +z view and to its left, so shadows fall ahead and to the right.
glm::vec3 TowardsLight();

}  // namespace Engine::Render
