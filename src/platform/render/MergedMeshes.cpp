#include "platform/render/MergedMeshes.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace Engine::Render {

void MergedMeshes::Build(const InstanceBatches& batches, const std::array<MeshData, kPrimitiveCount>& meshes) {
    _vertices.clear();
    _indices.clear();
    for (int i = 0; i < kPrimitiveCount; ++i) {
        const MeshData& mesh = meshes[i];
        for (const MeshInstance& instance : batches[i]) {
            const glm::mat3 turn(instance.model);
            const auto first = static_cast<uint32_t>(_vertices.size());
            for (const MeshVertex& v : mesh.vertices) {
                const glm::vec3 normal = turn * v.normal;
                const float length = glm::length(normal);
                _vertices.push_back({glm::vec3(instance.model * glm::vec4(v.position, 1.0f)),
                                     length > 0.0f ? normal / length : normal, instance.colour});
            }
            for (const uint16_t index : mesh.indices) {
                _indices.push_back(first + index);
            }
        }
    }
}

}  // namespace Engine::Render
