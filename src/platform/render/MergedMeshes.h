#pragma once
// Mesh instances put together into one list of world-space, lit vertices and their indices, so
// they draw in one plain call with a shader that only projects: a software GL (llvmpipe,
// SwiftShader) runs its whole vertex pipeline once per instance of an instanced call and pays
// for every triangle it is handed, so the CPU places the vertices, lights them and leaves out
// the triangles that face away from the eye, which the GL would cull anyway.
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
    glm::vec4 colour;  // lit
};

// Lit per vertex (the shapes are low and flat-sided, so per-pixel light would add cost, not
// looks): ambient from the sky, more from above, plus the sun; at most 1, so a lit colour keeps
// the proportions of its channels. `normal` is of unit length, in the world.
glm::vec4 LitColour(const glm::vec4& colour, const glm::vec3& normal);

class MergedMeshes {
public:
    void Clear();

    // Appends every instance of `batches`, each drawn with `meshes` of its primitive, and of its
    // triangles those whose front (the side they wind clockwise on) is turned to `eye`: the
    // ones a GL culling back faces would draw. Normals are turned by the model's matrix, as
    // SceneDrawList's MeshInstance says.
    void Add(const InstanceBatches& batches, const std::array<MeshData, kPrimitiveCount>& meshes, const glm::vec3& eye);

    const std::vector<MergedVertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }

private:
    std::vector<MergedVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<glm::vec3> _placed;  // scratch: one instance's vertices in the world
    std::vector<int64_t> _slots;     // scratch: where each of them went in _vertices, or -1
};

}  // namespace Engine::Render
