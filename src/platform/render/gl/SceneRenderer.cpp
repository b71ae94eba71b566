#include "platform/render/gl/SceneRenderer.h"

#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace Engine::Render {

namespace {

// Lit per vertex (the shapes are low and flat-sided, so per-pixel light would add cost, not
// looks): ambient from the sky, more from above, plus the sun; at most 1, so a lit colour keeps
// the proportions of its channels.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uTowardsLight;
out vec4 vColour;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vec3 n = normalize(mat3(model) * aNormal);
    float sun = max(dot(n, uTowardsLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vColour = vec4(aColour.rgb * (0.5 + 0.1 * sky + 0.4 * sun), aColour.a);
}
)";

// Shadows need the position only: fewer inputs to fetch per vertex.
constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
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

}  // namespace

SceneRenderer::SceneRenderer()
    : _lit(kMeshVertex, kLitFragment), _flat(kShadowVertex, kFlatFragment), _sprite(kSpriteVertex, kSpriteFragment) {
    for (int i = 0; i < kPrimitiveCount; ++i) {
        const MeshData data = BuildPrimitive(static_cast<Primitive>(i));
        GpuMesh& mesh = _meshes[i];
        glGenVertexArrays(1, &mesh.vertexArray);
        glBindVertexArray(mesh.vertexArray);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        FloatAttribute(0, 3, offsetof(MeshVertex, position), sizeof(MeshVertex));
        FloatAttribute(1, 3, offsetof(MeshVertex, normal), sizeof(MeshVertex));
        glGenBuffers(1, &mesh.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());

        glGenBuffers(1, &mesh.instances);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        constexpr GLsizei stride = sizeof(MeshInstance);
        for (GLuint c = 0; c < 4; ++c) {
            InstanceAttribute(2 + c, 4, offsetof(MeshInstance, model) + c * sizeof(glm::vec4), stride);
        }
        InstanceAttribute(6, 4, offsetof(MeshInstance, colour), stride);
    }

    for (int i = 0; i < kPrimitiveCount; ++i) {
        _lowDetail[i] = BuildPrimitive(static_cast<Primitive>(i), MeshDetail::Low);
    }
    glGenVertexArrays(1, &_mergedArray);
    glBindVertexArray(_mergedArray);
    glGenBuffers(1, &_mergedVertices);
    glBindBuffer(GL_ARRAY_BUFFER, _mergedVertices);
    FloatAttribute(0, 3, offsetof(MergedVertex, position), sizeof(MergedVertex));
    FloatAttribute(1, 3, offsetof(MergedVertex, normal), sizeof(MergedVertex));
    FloatAttribute(6, 4, offsetof(MergedVertex, colour), sizeof(MergedVertex));
    glGenBuffers(1, &_mergedIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _mergedIndices);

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
    for (GpuMesh& mesh : _meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        const GLuint buffers[] = {mesh.vertices, mesh.indices, mesh.instances};
        glDeleteBuffers(3, buffers);
    }
    glDeleteVertexArrays(1, &_mergedArray);
    glDeleteVertexArrays(1, &_spriteArray);
    const GLuint buffers[] = {_mergedVertices, _mergedIndices, _spriteCorners, _spriteInstances};
    glDeleteBuffers(4, buffers);
}

int SceneRenderer::DrawBatches(const InstanceBatches& batches) {
    int calls = 0;
    for (int i = 0; i < kPrimitiveCount; ++i) {
        const std::vector<MeshInstance>& batch = batches[i];
        if (batch.empty()) {
            continue;
        }
        const GpuMesh& mesh = _meshes[i];
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(MeshInstance)), batch.data(),
                     GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.size()));
        ++calls;
    }
    return calls;
}

int SceneRenderer::DrawMerged(const InstanceBatches& batches) {
    _merged.Build(batches, _lowDetail);
    if (_merged.indices().empty()) {
        return 0;
    }
    glBindVertexArray(_mergedArray);
    glBindBuffer(GL_ARRAY_BUFFER, _mergedVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_merged.vertices().size() * sizeof(MergedVertex)),
                 _merged.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_merged.indices().size() * sizeof(uint32_t)),
                 _merged.indices().data(), GL_STREAM_DRAW);
    // The vertices are in world space already: the shaders' per-instance model is the identity.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttrib4f(2 + column, column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f, column == 2 ? 1.0f : 0.0f,
                         column == 3 ? 1.0f : 0.0f);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_merged.indices().size()), GL_UNSIGNED_INT, nullptr);
    return 1;
}

int SceneRenderer::DrawSprites(const SceneDrawList& list) {
    if (list.sprites.empty()) {
        return 0;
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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(SpriteInstance)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances.size()));
    return 1;
}

int SceneRenderer::Draw(const SceneDrawList& list) {
    if (!list.view.hasCamera) {
        return 0;
    }
    int calls = 0;
    const glm::vec3 towardsLight = TowardsLight();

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
    _lit.Use();
    glUniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(list.view.viewProjection));
    glUniform3fv(_lit.Uniform("uTowardsLight"), 1, glm::value_ptr(towardsLight));
    calls += DrawBatches(list.opaque);
    calls += DrawMerged(list.lowDetail);
    calls += DrawBatches(list.backdrop);

    // Shadows: flattened copies, each pixel darkened once (stencil 1 -> 2). Flattening keeps the
    // faces towards the sun facing up, so seen from above they alone cover a solid's shadow.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    _flat.Use();
    glUniformMatrix4fv(_flat.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(list.view.viewProjection));
    glUniform4fv(_flat.Uniform("uColour"), 1, kShadowColour);
    calls += DrawMerged(list.shadows);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);

    // See-through solids and sprites over everything solid, not hiding each other.
    _lit.Use();
    calls += DrawBatches(list.transparent);
    glDisable(GL_CULL_FACE);
    calls += DrawSprites(list);

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    return calls;
}

}  // namespace Engine::Render
