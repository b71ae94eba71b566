#pragma once
// Many small mesh instances put together into one list of world-space vertices and indices, so
// they draw in one plain call: a software GL (llvmpipe, SwiftShader) runs its whole vertex
// pipeline once per instance of an instanced call, which costs far more than placing the few
// vertices of a figure's part on the CPU. Normals are turned as the mesh shader turns them.
// Owns its lists and keeps their room from one frame to the next.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/MeshData.h"
#include "platform/render/SceneDrawList.h"

namespace Engine::Render {

struct MergedVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 colour;
};

class MergedMeshes {
public:
    // Replaces the lists with every instance of `batches`, each drawn with `meshes` of its
    // primitive.
    void Build(const InstanceBatches& batches, const std::array<MeshData, kPrimitiveCount>& meshes);

    const std::vector<MergedVertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }

private:
    std::vector<MergedVertex> _vertices;
    std::vector<uint32_t> _indices;
};

}  // namespace Engine::Render
