#include "platform/render/gl/SceneRenderer.h"

#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace Engine::Render {

namespace {

// The solids come placed in the world and lit (MergedMeshes.h).
constexpr const char* kSolidVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColour = aColour;
}
)";

constexpr const char* kSolidFragment = R"(#version 300 es
precision mediump float;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";

constexpr const char* kFlatFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColour;
out vec4 fragColour;
void main() { fragColour = uColour; }
)";

constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColour;
flat out int vShape;
void main() {
    vec3 world = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCenterSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
    vCorner = aCorner;
    vColour = aColour;
    vShape = int(aShape + 0.5);
}
)";

constexpr const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColour;
flat in int vShape;
out vec4 fragColour;
void main() {
    float alpha = vColour.a;
    if (vShape == 0) {
        alpha *= 1.0 - smoothstep(0.3, 0.5, length(vCorner));
    }
    if (alpha <= 0.003) discard;
    fragColour = vec4(vColour.rgb, alpha);
}
)";

constexpr float kShadowColour[4] = {0.05f, 0.07f, 0.12f, 0.32f};

struct SpriteInstance {
    glm::vec4 centerSize;
    glm::vec4 colour;
    float shape;
};

std::array<MeshData, kPrimitiveCount> BuildPrimitives(MeshDetail detail) {
    std::array<MeshData, kPrimitiveCount> meshes;
    for (int i = 0; i < kPrimitiveCount; ++i) {
        meshes[i] = BuildPrimitive(static_cast<Primitive>(i), detail);
    }
    return meshes;
}

template <typename T>
void Upload(GLenum target, const std::vector<T>& data) {
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
}

}  // namespace

SceneRenderer::SceneRenderer()
    : _solid(kSolidVertex, kSolidFragment),
      _flat(kShadowVertex, kFlatFragment),
      _sprite(kSpriteVertex, kSpriteFragment),
      _fullDetail(BuildPrimitives(MeshDetail::Full)),
      _lowDetail(BuildPrimitives(MeshDetail::Low)),
      _hulls(_lowDetail) {
    glGenVertexArrays(1, &_solidArray);
    glBindVertexArray(_solidArray);
    glGenBuffers(1, &_solidVertices);
    glBindBuffer(GL_ARRAY_BUFFER, _solidVertices);
    FloatAttribute(0, 3, offsetof(MergedVertex, position), sizeof(MergedVertex));
    FloatAttribute(1, 4, offsetof(MergedVertex, colour), sizeof(MergedVertex));
    glGenBuffers(1, &_solidIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _solidIndices);

    glGenVertexArrays(1, &_hullArray);
    glBindVertexArray(_hullArray);
    glGenBuffers(1, &_hullVertices);
    glBindBuffer(GL_ARRAY_BUFFER, _hullVertices);
    FloatAttribute(0, 3, 0, sizeof(glm::vec3));
    glGenBuffers(1, &_hullIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _hullIndices);

    glGenVertexArrays(1, &_spriteArray);
    glBindVertexArray(_spriteArray);
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &_spriteCorners);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    FloatAttribute(0, 2, 0, 2 * sizeof(float));
    glGenBuffers(1, &_spriteInstances);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteInstances);
    constexpr GLsizei stride = sizeof(SpriteInstance);
    InstanceAttribute(1, 4, offsetof(SpriteInstance, centerSize), stride);
    InstanceAttribute(2, 4, offsetof(SpriteInstance, colour), stride);
    InstanceAttribute(3, 1, offsetof(SpriteInstance, shape), stride);
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    const GLuint arrays[] = {_solidArray, _hullArray, _spriteArray};
    glDeleteVertexArrays(3, arrays);
    const GLuint buffers[] = {_solidVertices, _solidIndices,  _hullVertices,
                              _hullIndices,   _spriteCorners, _spriteInstances};
    glDeleteBuffers(6, buffers);
}

void SceneRenderer::UploadSolids(const SceneDrawList& list) {
    // The large solids last, so what stands on them hides their pixels before they are shaded.
    _merged.Clear();
    _merged.Add(list.opaque, _fullDetail, list.view.eye);
    _merged.Add(list.lowDetail, _lowDetail, list.view.eye);
    _merged.Add(list.backdrop, _fullDetail, list.view.eye);
    _opaqueIndices = _merged.indices().size();
    _merged.Add(list.transparent, _fullDetail, list.view.eye);
    glBindVertexArray(_solidArray);
    glBindBuffer(GL_ARRAY_BUFFER, _solidVertices);
    Upload(GL_ARRAY_BUFFER, _merged.vertices());
    Upload(GL_ELEMENT_ARRAY_BUFFER, _merged.indices());
}

void SceneRenderer::DrawSolids(std::size_t first, std::size_t count, SceneDrawCounts& counts) {
    if (count == 0) {
        return;
    }
    glBindVertexArray(_solidArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    ++counts.drawCalls;
    counts.triangles += count / 3;
}

void SceneRenderer::DrawShadows(const InstanceBatches& shadows, SceneDrawCounts& counts) {
    _hulls.Build(shadows);
    if (_hulls.indices().empty()) {
        return;
    }
    glBindVertexArray(_hullArray);
    glBindBuffer(GL_ARRAY_BUFFER, _hullVertices);
    Upload(GL_ARRAY_BUFFER, _hulls.vertices());
    Upload(GL_ELEMENT_ARRAY_BUFFER, _hulls.indices());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_hulls.indices().size()), GL_UNSIGNED_INT, nullptr);
    ++counts.drawCalls;
    counts.triangles += _hulls.indices().size() / 3;
}

void SceneRenderer::DrawSprites(const SceneDrawList& list, SceneDrawCounts& counts) {
    if (list.sprites.empty()) {
        return;
    }
    std::vector<SpriteInstance> instances;
    instances.reserve(list.sprites.size());
    for (const Sprite& s : list.sprites) {
        instances.push_back({{s.position, s.size}, s.colour, s.shape == SpriteShape::Disc ? 0.0f : 1.0f});
    }
    _sprite.Use();
    glUniformMatrix4fv(_sprite.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(list.view.viewProjection));
    glUniform3fv(_sprite.Uniform("uRight"), 1, glm::value_ptr(list.view.cameraRight));
    glUniform3fv(_sprite.Uniform("uUp"), 1, glm::value_ptr(list.view.cameraUp));
    glBindVertexArray(_spriteArray);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteInstances);
    Upload(GL_ARRAY_BUFFER, instances);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances.size()));
    ++counts.drawCalls;
    counts.triangles += 2 * instances.size();
}

SceneDrawCounts SceneRenderer::Draw(const SceneDrawList& list) {
    SceneDrawCounts counts;
    if (!list.view.hasCamera) {
        return counts;
    }
    UploadSolids(list);

    // Solids, marking where geometry is (stencil 1) for the shadows to fall on.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    _solid.Use();
    glUniformMatrix4fv(_solid.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(list.view.viewProjection));
    DrawSolids(0, _opaqueIndices, counts);
    // A software GL starts rasterising the solids on its other threads while the rest of the
    // frame is handed over.
    glFlush();

    // Shadows: outlines on the ground, each pixel darkened once (stencil 1 -> 2).
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // an outline on the ground has no back to hide
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    _flat.Use();
    glUniformMatrix4fv(_flat.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(list.view.viewProjection));
    glUniform4fv(_flat.Uniform("uColour"), 1, kShadowColour);
    DrawShadows(list.shadows, counts);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);

    // See-through solids and sprites over everything solid, not hiding each other.
    glEnable(GL_CULL_FACE);
    _solid.Use();
    DrawSolids(_opaqueIndices, _merged.indices().size() - _opaqueIndices, counts);
    glDisable(GL_CULL_FACE);
    DrawSprites(list, counts);

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    return counts;
}

}  // namespace Engine::Render
