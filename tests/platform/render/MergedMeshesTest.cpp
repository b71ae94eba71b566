#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "platform/render/MergedMeshes.h"

namespace {

using namespace Engine::Render;

std::array<MeshData, kPrimitiveCount> LowMeshes() {
    std::array<MeshData, kPrimitiveCount> meshes;
    for (int i = 0; i < kPrimitiveCount; ++i) {
        meshes[i] = BuildPrimitive(static_cast<Primitive>(i), MeshDetail::Low);
    }
    return meshes;
}

// Each instance's vertices land where its model puts them, with its colour and unit normals
// turned with it, and its indices point at its own vertices.
TEST(MergedMeshes, PlacesEveryInstanceInTheWorldAsTheShaderWould) {
    const auto meshes = LowMeshes();
    InstanceBatches batches;
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {3, 0, 0});
    const glm::mat4 turnedAndStretched =
        glm::scale(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 1, 0}), {2, 2, 2});
    batches[static_cast<int>(Primitive::Cube)].push_back({moved, {1, 0, 0, 1}});
    batches[static_cast<int>(Primitive::Cube)].push_back({turnedAndStretched, {0, 1, 0, 1}});
    batches[static_cast<int>(Primitive::Sphere)].push_back({moved, {0, 0, 1, 1}});
    MergedMeshes merged;
    merged.Build(batches, meshes);

    const MeshData& cube = meshes[static_cast<int>(Primitive::Cube)];
    const MeshData& sphere = meshes[static_cast<int>(Primitive::Sphere)];
    ASSERT_EQ(merged.vertices().size(), 2 * cube.vertices.size() + sphere.vertices.size());
    ASSERT_EQ(merged.indices().size(), 2 * cube.indices.size() + sphere.indices.size());
    const struct {
        std::size_t first;
        const MeshData& mesh;
        glm::mat4 model;
        glm::vec4 colour;
    } placed[] = {{0, cube, moved, {1, 0, 0, 1}},
                  {cube.vertices.size(), cube, turnedAndStretched, {0, 1, 0, 1}},
                  {2 * cube.vertices.size(), sphere, moved, {0, 0, 1, 1}}};
    for (const auto& p : placed) {
        for (std::size_t v = 0; v < p.mesh.vertices.size(); ++v) {
            const MergedVertex& out = merged.vertices()[p.first + v];
            const glm::vec3 expected(p.model * glm::vec4(p.mesh.vertices[v].position, 1.0f));
            EXPECT_LT(glm::distance(out.position, expected), 1e-5f) << "vertex " << p.first + v;
            EXPECT_LT(glm::distance(out.normal, glm::normalize(glm::mat3(p.model) * p.mesh.vertices[v].normal)), 1e-5f);
            EXPECT_EQ(out.colour, p.colour);
        }
    }
    std::size_t at = 0;
    for (const auto& p : placed) {
        for (const uint16_t index : p.mesh.indices) {
            EXPECT_EQ(merged.indices()[at++], p.first + index);
        }
    }

    merged.Build(InstanceBatches{}, meshes);
    EXPECT_TRUE(merged.vertices().empty()) << "each build starts afresh";
    EXPECT_TRUE(merged.indices().empty());
}

}  // namespace
