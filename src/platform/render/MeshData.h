#pragma once
// A triangle mesh on the CPU: positions with normals, and 16-bit indices. Triangles wind
// clockwise when seen from the side their normals face (the engine is left-handed), which is
// the renderer's front face.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine::Render {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;

    // Adds a vertex and returns its index.
    uint16_t AddVertex(const glm::vec3& position, const glm::vec3& normal);
};

}  // namespace Engine::Render
