#pragma once
// Draws a SceneDrawList with OpenGL ES 3.0: one instanced call per primitive and pass for the
// solids, the large solids and the see-through solids; one plain call each for the low-detail
// solids and for the ground shadows, placed on the CPU at low detail (MergedMeshes.h), since they
// are many and small; then one for all particle sprites. Lighting is one
// directional sun plus sky ambient; shadows are the solids flattened along the light onto the
// ground under each caster, drawn once per pixel (stencil) and only over drawn geometry.
// Owns its GL objects; needs the same current context for its whole life.
// Does not clear or set the viewport: Renderer does.

#include <array>
#include <memory>

#include "platform/render/MergedMeshes.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/gl/GlProgram.h"

namespace Engine::Render {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Returns the draw calls made.
    int Draw(const SceneDrawList& list);

private:
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLuint instances = 0;
        GLsizei indexCount = 0;
    };

    int DrawBatches(const InstanceBatches& batches);
    int DrawMerged(const InstanceBatches& batches);
    int DrawSprites(const SceneDrawList& list);

    GlProgram _lit;
    GlProgram _flat;
    GlProgram _sprite;
    std::array<GpuMesh, kPrimitiveCount> _meshes;
    std::array<MeshData, kPrimitiveCount> _lowDetail;
    MergedMeshes _merged;
    GLuint _mergedArray = 0;
    GLuint _mergedVertices = 0;
    GLuint _mergedIndices = 0;
    GLuint _spriteArray = 0;
    GLuint _spriteCorners = 0;
    GLuint _spriteInstances = 0;
};

}  // namespace Engine::Render
