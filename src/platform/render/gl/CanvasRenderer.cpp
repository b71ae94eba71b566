#include "platform/render/gl/CanvasRenderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"

namespace Engine::Render {

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aSize;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColour;
layout(location = 5) in float aKind;
layout(location = 6) in float aRadialFill;
uniform vec2 uCanvasSize;
out vec2 vLocal;
out vec2 vSize;
out vec2 vUv;
out vec4 vColour;
out float vRadialFill;
flat out int vKind;
void main() {
    gl_Position = vec4(aPosition / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);
    vLocal = aLocal;
    vSize = aSize;
    vUv = aUv;
    vColour = aColour;
    vRadialFill = aRadialFill;
    vKind = int(aKind + 0.5);
}
)";

// Shapes are signed distances in units of the sprite's shorter side (negative inside), centred
// on the sprite; the kinds match CanvasKind. One source, built as one program per ShaderGroup
// (the #if blocks), so a pixel runs only its own kind's code: a software GL runs every branch
// of a shader for every pixel.
constexpr const char* kFragment = R"(
precision highp float;
in vec2 vLocal;
in vec2 vSize;
in vec2 vUv;
in vec4 vColour;
in float vRadialFill;
flat in int vKind;
uniform sampler2D uAtlas;
out vec4 fragColour;

#if GROUP == GROUP_ANY || GROUP == GROUP_ROUNDED_RECT
float box(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
#endif

#if GROUP == GROUP_ANY
float segment(vec2 p, vec2 a, vec2 b, float radius) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - radius;
}
float triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
#endif

void main() {
#if GROUP == GROUP_GLYPH
    float distance = texture(uAtlas, vUv).r;
    float width = max(fwidth(distance) * 0.75, 0.001);
    float alpha = smoothstep(0.5 - width, 0.5 + width, distance);
    if (alpha <= 0.003) discard;
    fragColour = vec4(vColour.rgb, vColour.a * alpha);
#elif GROUP == GROUP_RECTANGLE
    fragColour = vec4(min(vColour.rgb, 1.0), vColour.a);
#elif GROUP == GROUP_ROUNDED_RECT
    float unit = min(vSize.x, vSize.y);
    vec2 p = (vLocal - 0.5) * vSize / unit;
    vec2 halfSize = 0.5 * vSize / unit;
    float d = box(p, halfSize, min(0.2, 28.0 / unit));
    float alpha = clamp(0.5 - d * unit, 0.0, 1.0);
    if (alpha <= 0.003) discard;
    fragColour = vec4(min(vColour.rgb, 1.0), vColour.a * alpha);
#else
    float unit = min(vSize.x, vSize.y);
    vec2 p = (vLocal - 0.5) * vSize / unit;
    vec2 halfSize = 0.5 * vSize / unit;
    if (vRadialFill < 1.0) {
        float angle = atan(p.x, p.y);  // 0 at the top, growing clockwise
        if (angle < 0.0) angle += 6.2831853;
        if (angle > vRadialFill * 6.2831853) discard;
    }
    vec3 colour = vColour.rgb;
    float d = -1.0;
    if (vKind == 2) {
        d = box(p, halfSize, min(0.2, 28.0 / unit));
    } else if (vKind == 3) {
        d = (length(p / halfSize) - 1.0) * 0.5;
    } else if (vKind == 4) {
        float r = length(p);
        d = r - 0.5;
        colour *= r < 0.33 ? 1.0 : r < 0.39 ? 0.72 : 0.88;
    } else if (vKind == 5) {
        d = (abs(p.x) + abs(p.y) - 0.5) * 0.7071;
        colour *= (p.x < 0.0 && p.y > 0.0) ? 1.25 : (p.x > 0.0 && p.y < 0.0) ? 0.75 : 1.0;
    } else if (vKind == 6) {
        d = triangle(p, vec2(-0.5, -0.5), vec2(0.0, 0.5), vec2(0.5, -0.5));
    } else if (vKind == 7) {
        d = min(triangle(p, vec2(-0.48, 0.0), vec2(0.0, 0.5), vec2(0.48, 0.0)), box(p - vec2(0.0, -0.24), vec2(0.16, 0.26), 0.02));
    } else if (vKind == 8) {
        d = min(min(box(p - vec2(0.04, -0.2), vec2(0.25, 0.24), 0.1), segment(p, vec2(-0.09, -0.05), vec2(-0.09, 0.4), 0.08)),
                segment(p, vec2(-0.2, -0.16), vec2(-0.37, 0.02), 0.07));
        if (d > -0.04) colour *= 0.25;
    } else if (vKind == 9 || vKind == 10) {
        d = length(p) - 0.5;
        float icon;
        if (vKind == 9) {
            float angle = atan(p.y, p.x);
            float teeth = clamp(cos(angle * 8.0) * 2.5, -1.0, 1.0);
            icon = max(length(p) - (0.3 + 0.05 * teeth), 0.11 - length(p));
        } else {
            icon = min(segment(p, vec2(-0.2, -0.2), vec2(0.2, 0.2), 0.06), segment(p, vec2(-0.2, 0.2), vec2(0.2, -0.2), 0.06));
        }
        colour = mix(colour, vec3(1.0), clamp(0.5 - icon * unit, 0.0, 1.0));
    } else if (vKind == 11) {
        float heads = min(triangle(p, vec2(-halfSize.x, 0.0), vec2(-halfSize.x + 0.45, 0.42), vec2(-halfSize.x + 0.45, -0.42)),
                          triangle(p, vec2(halfSize.x, 0.0), vec2(halfSize.x - 0.45, -0.42), vec2(halfSize.x - 0.45, 0.42)));
        d = min(heads, box(p, vec2(halfSize.x - 0.4, 0.14), 0.0));
    } else if (vKind == 12) {
        float bust = min(length(p - vec2(-0.12, 0.2)) - 0.15, box(p - vec2(-0.12, -0.22), vec2(0.24, 0.2), 0.1));
        float plus = min(box(p - vec2(0.3, 0.22), vec2(0.16, 0.05), 0.02), box(p - vec2(0.3, 0.22), vec2(0.05, 0.16), 0.02));
        d = min(bust, plus);
    } else if (vKind == 13 || vKind == 14) {
        d = box(p, halfSize, min(halfSize.x, halfSize.y));
        float side = vKind == 13 ? -1.0 : 1.0;
        float knobRadius = min(halfSize.x, halfSize.y) * 0.8;
        vec2 knob = vec2(side * (halfSize.x - min(halfSize.x, halfSize.y)), 0.0);
        colour = mix(colour, vec3(1.0), clamp(0.5 - (length(p - knob) - knobRadius) * unit, 0.0, 1.0));
    }
    float pixels = d * unit;
    float alpha = vKind == 0 ? 1.0 : clamp(0.5 - pixels, 0.0, 1.0);
    if (alpha <= 0.003) discard;
    fragColour = vec4(min(colour, 1.0), vColour.a * alpha);
#endif
}
)";

// The program a quad is drawn with: its own kind's where that has one (and, but for a glyph,
// the quad is not cut by a radial fill), the one with every other kind otherwise.
enum class ShaderGroup { Glyph, Rectangle, RoundedRect, Any };

ShaderGroup GroupOf(const CanvasVertex& first) {
    const auto kind = static_cast<CanvasKind>(static_cast<int>(first.kind + 0.5f));
    if (kind == CanvasKind::Glyph) {
        return ShaderGroup::Glyph;  // a glyph is never cut by a radial fill
    }
    if (first.radialFill < 1.0f) {
        return ShaderGroup::Any;
    }
    switch (kind) {
        case CanvasKind::Rectangle:
            return ShaderGroup::Rectangle;
        case CanvasKind::RoundedRect:
            return ShaderGroup::RoundedRect;
        default:
            return ShaderGroup::Any;
    }
}

std::unique_ptr<GlProgram> BuildProgram(ShaderGroup group) {
    const std::string fragment =
        "#version 300 es\n"
        "#define GROUP_GLYPH 0\n#define GROUP_RECTANGLE 1\n"
        "#define GROUP_ROUNDED_RECT 2\n#define GROUP_ANY 3\n"
        "#define GROUP " +
        std::to_string(static_cast<int>(group)) + "\n" + kFragment;
    return std::make_unique<GlProgram>(kVertex, fragment);
}

}  // namespace

CanvasRenderer::CanvasRenderer()
    : _programs{BuildProgram(ShaderGroup::Glyph), BuildProgram(ShaderGroup::Rectangle),
                BuildProgram(ShaderGroup::RoundedRect), BuildProgram(ShaderGroup::Any)} {
    const FontAtlas& font = FontAtlas::Baked();
    glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE, font.pixels());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertices);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    constexpr GLsizei stride = sizeof(CanvasVertex);
    FloatAttribute(0, 2, offsetof(CanvasVertex, position), stride);
    FloatAttribute(1, 2, offsetof(CanvasVertex, local), stride);
    FloatAttribute(2, 2, offsetof(CanvasVertex, size), stride);
    FloatAttribute(3, 2, offsetof(CanvasVertex, uv), stride);
    FloatAttribute(4, 4, offsetof(CanvasVertex, colour), stride);
    FloatAttribute(5, 1, offsetof(CanvasVertex, kind), stride);
    FloatAttribute(6, 1, offsetof(CanvasVertex, radialFill), stride);
    glGenBuffers(1, &_indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBindVertexArray(0);
}

CanvasRenderer::~CanvasRenderer() {
    glDeleteTextures(1, &_atlas);
    glDeleteVertexArrays(1, &_vertexArray);
    const GLuint buffers[] = {_vertices, _indices};
    glDeleteBuffers(2, buffers);
}

void CanvasRenderer::EnsureIndices(std::size_t quads) {
    if (quads <= _indexedQuads) {
        return;
    }
    _indexedQuads = std::max<std::size_t>(quads, _indexedQuads * 2);
    std::vector<uint32_t> indices;
    indices.reserve(_indexedQuads * 6);
    for (uint32_t q = 0; q < _indexedQuads; ++q) {
        const uint32_t v = q * 4;
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

int CanvasRenderer::Draw(const CanvasBatch& batch) {
    if (batch.quadCount() == 0) {
        return 0;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(CanvasVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    EnsureIndices(batch.quadCount());

    const glm::vec2 size = batch.canvasSize();
    std::array<bool, kShaderGroupCount> ready{};
    const std::vector<CanvasVertex>& vertices = batch.vertices();
    int calls = 0;
    // Runs of quads of one group, in call order: what is painted later still covers what came before.
    for (std::size_t first = 0; first < batch.quadCount();) {
        const ShaderGroup group = GroupOf(vertices[first * 4]);
        std::size_t end = first + 1;
        while (end < batch.quadCount() && GroupOf(vertices[end * 4]) == group) {
            ++end;
        }
        const auto index = static_cast<std::size_t>(group);
        const GlProgram& program = *_programs[index];
        program.Use();
        if (!ready[index]) {
            glUniform2f(program.Uniform("uCanvasSize"), size.x, size.y);
            glUniform1i(program.Uniform("uAtlas"), 0);
            ready[index] = true;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * 6 * sizeof(uint32_t)));
        ++calls;
        first = end;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace Engine::Render
