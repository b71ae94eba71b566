#pragma once
// The ground shadows of a frame as flat outlines: a caster's shadow is its mesh flattened along
// the light onto its ground, and since every mesh a shadow is cast from is convex, what that
// covers is the convex hull of its flattened corners. One fan per caster gives the same pixels
// as the flattened faces that face the sun, in a third of their triangles or fewer: a software
// GL pays for every triangle it sets up and rasterises.
// Owns its lists and keeps their room from one frame to the next.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"
#include "platform/render/SceneDrawList.h"

namespace Engine::Render {

class ShadowHulls {
public:
    // `meshes` are those the shadows are cast from, one per primitive, each convex.
    explicit ShadowHulls(const std::array<MeshData, kPrimitiveCount>& meshes);

    // Replaces the lists with the outline of every instance of `shadows`, whose `model` places
    // its primitive's mesh and flattens it onto a horizontal plane.
    void Build(const InstanceBatches& shadows);

    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }

private:
    std::array<std::vector<glm::vec3>, kPrimitiveCount> _corners;  // each mesh's distinct positions
    std::vector<glm::vec2> _flattened;                             // scratch: one caster's corners on the ground
    std::vector<glm::vec2> _hull;                                  // scratch: their outline
    std::vector<glm::vec3> _vertices;
    std::vector<uint32_t> _indices;
};

}  // namespace Engine::Render
