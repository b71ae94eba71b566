#include "platform/render/MergedMeshes.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace Engine::Render {

namespace {

// A triangle this close to edge-on (the sine of its angle to the line of sight) is kept either
// way: it covers next to nothing, and the GL, not rounding here, decides which way it faces.
constexpr float kEdgeOn = 1e-5f;

}  // namespace

glm::vec4 LitColour(const glm::vec4& colour, const glm::vec3& normal) {
    static const glm::vec3 towardsLight = TowardsLight();
    const float sun = std::max(glm::dot(normal, towardsLight), 0.0f);
    const float sky = 0.5f + 0.5f * normal.y;
    return {glm::vec3(colour) * (0.5f + 0.1f * sky + 0.4f * sun), colour.a};
}

void MergedMeshes::Clear() {
    _vertices.clear();
    _indices.clear();
}

void MergedMeshes::Add(const InstanceBatches& batches, const std::array<MeshData, kPrimitiveCount>& meshes,
                       const glm::vec3& eye) {
    for (int i = 0; i < kPrimitiveCount; ++i) {
        const MeshData& mesh = meshes[i];
        _placed.resize(mesh.vertices.size());
        _slots.resize(mesh.vertices.size());
        for (const MeshInstance& instance : batches[i]) {
            for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
                _placed[v] = glm::vec3(instance.model * glm::vec4(mesh.vertices[v].position, 1.0f));
                _slots[v] = -1;
            }
            const glm::mat3 turn(instance.model);
            for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                const glm::vec3& a = _placed[mesh.indices[t]];
                const glm::vec3 face = glm::cross(_placed[mesh.indices[t + 1]] - a, _placed[mesh.indices[t + 2]] - a);
                const glm::vec3 toEye = eye - a;
                const float facing = glm::dot(face, toEye);
                // Written so that a placement gone wrong (not a number) is left out too.
                if (!(facing > 0.0f || facing > -kEdgeOn * glm::length(face) * glm::length(toEye))) {
                    continue;
                }
                for (std::size_t corner = t; corner < t + 3; ++corner) {
                    const uint16_t index = mesh.indices[corner];
                    if (_slots[index] < 0) {
                        _slots[index] = static_cast<int64_t>(_vertices.size());
                        const glm::vec3 normal = turn * mesh.vertices[index].normal;
                        const float length = glm::length(normal);
                        _vertices.push_back(
                            {_placed[index], LitColour(instance.colour, length > 0.0f ? normal / length : normal)});
                    }
                    _indices.push_back(static_cast<uint32_t>(_slots[index]));
                }
            }
        }
    }
}

}  // namespace Engine::Render
