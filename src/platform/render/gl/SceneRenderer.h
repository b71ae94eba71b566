#pragma once
// Draws a SceneDrawList with OpenGL ES 3.0. Every solid is placed, lit and stripped of the
// triangles facing away on the CPU (MergedMeshes.h), so the opaque ones draw in one plain call
// and the see-through ones in another; the ground shadows are outlines on the ground
// (ShadowHulls.h), one call; then one instanced call for all particle sprites. Lighting is one
// directional sun plus sky ambient; shadows are the solids flattened along the light onto the
// ground under each caster, drawn once per pixel (stencil) and only over drawn geometry.
// Owns its GL objects; needs the same current context for its whole life.
// Does not clear or set the viewport: Renderer does.

#include <array>
#include <cstddef>

#include "platform/render/MergedMeshes.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/ShadowHulls.h"
#include "platform/render/gl/GlProgram.h"

namespace Engine::Render {

struct SceneDrawCounts {
    int drawCalls = 0;
    std::size_t triangles = 0;  // handed to the GL, shadows and sprites included
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    SceneDrawCounts Draw(const SceneDrawList& list);

private:
    void UploadSolids(const SceneDrawList& list);
    void DrawSolids(std::size_t first, std::size_t count, SceneDrawCounts& counts);
    void DrawShadows(const InstanceBatches& shadows, SceneDrawCounts& counts);
    void DrawSprites(const SceneDrawList& list, SceneDrawCounts& counts);

    GlProgram _solid;
    GlProgram _flat;
    GlProgram _sprite;
    std::array<MeshData, kPrimitiveCount> _fullDetail;
    std::array<MeshData, kPrimitiveCount> _lowDetail;
    MergedMeshes _merged;  // the opaque solids, then the see-through ones
    std::size_t _opaqueIndices = 0;
    ShadowHulls _hulls;  // cast from _lowDetail
    GLuint _solidArray = 0;
    GLuint _solidVertices = 0;
    GLuint _solidIndices = 0;
    GLuint _hullArray = 0;
    GLuint _hullVertices = 0;
    GLuint _hullIndices = 0;
    GLuint _spriteArray = 0;
    GLuint _spriteCorners = 0;
    GLuint _spriteInstances = 0;
};

}  // namespace Engine::Render
