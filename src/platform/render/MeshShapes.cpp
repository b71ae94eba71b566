#include "platform/render/MeshShapes.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace Engine::Render {

namespace {

// How finely round shapes are cut: around their axis (a multiple of 4, so the extents are exact)
// and from pole to pole of a sphere (even, so a capsule has an equator to stretch at).
struct Tessellation {
    int segments;
    int rings;
};

Tessellation TessellationOf(MeshDetail detail) {
    // Low even at full detail: the shapes are small on a phone.
    return detail == MeshDetail::Full ? Tessellation{12, 6} : Tessellation{8, 4};
}
constexpr float kPi = std::numbers::pi_v<float>;

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

struct NamedShape {
    std::string_view name;
    MeshShape shape;
};

constexpr NamedShape kShapes[] = {
    {"Cube", {false, Primitive::Cube, FigureKind::Swordsman}},
    {"Box", {false, Primitive::Cube, FigureKind::Swordsman}},
    {"Sphere", {false, Primitive::Sphere, FigureKind::Swordsman}},
    {"Cylinder", {false, Primitive::Cylinder, FigureKind::Swordsman}},
    {"Capsule", {false, Primitive::Capsule, FigureKind::Swordsman}},
    {"Plane", {false, Primitive::Plane, FigureKind::Swordsman}},
    {"Quad", {false, Primitive::Quad, FigureKind::Swordsman}},
    {"Cone", {false, Primitive::Cone, FigureKind::Swordsman}},
    {"SoldierSword", {true, Primitive::Cube, FigureKind::Swordsman}},
    {"SoldierBow", {true, Primitive::Cube, FigureKind::Archer}},
};

// A flat quad around `center` spanning u and v; cross(u, v) is its normal.
void AddQuad(MeshData& mesh, const glm::vec3& center, const glm::vec3& u, const glm::vec3& v) {
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const glm::vec3 a = center - u * 0.5f - v * 0.5f;
    const glm::vec3 b = center + u * 0.5f - v * 0.5f;
    const glm::vec3 c = center + u * 0.5f + v * 0.5f;
    const glm::vec3 d = center - u * 0.5f + v * 0.5f;
    const uint16_t ia = mesh.AddVertex(a, n), ib = mesh.AddVertex(b, n), ic = mesh.AddVertex(c, n),
                   id = mesh.AddVertex(d, n);
    mesh.indices.insert(mesh.indices.end(), {ia, ib, ic, ia, ic, id});
}

// Adds a triangle of existing vertices, ordered so that it faces the way its normals point;
// degenerate ones (at the poles) are left out.
void AddSmoothTriangle(MeshData& mesh, uint16_t i0, uint16_t i1, uint16_t i2) {
    const MeshVertex& a = mesh.vertices[i0];
    const MeshVertex& b = mesh.vertices[i1];
    const MeshVertex& c = mesh.vertices[i2];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, face) < 1e-12f) {
        return;
    }
    if (glm::dot(face, a.normal + b.normal + c.normal) >= 0.0f) {
        mesh.indices.insert(mesh.indices.end(), {i0, i1, i2});
    } else {
        mesh.indices.insert(mesh.indices.end(), {i0, i2, i1});
    }
}

// Rings of `segments + 1` vertices (the seam doubled), stitched ring to ring.
void StitchRings(MeshData& mesh, uint16_t first, int ringCount, int segments) {
    const int stride = segments + 1;
    for (int r = 0; r + 1 < ringCount; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto at = [&](int ring, int seg) { return static_cast<uint16_t>(first + ring * stride + seg); };
            AddSmoothTriangle(mesh, at(r, s), at(r + 1, s), at(r + 1, s + 1));
            AddSmoothTriangle(mesh, at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
    }
}

glm::vec3 Around(float angle) {
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

void AddDisc(MeshData& mesh, float y, float radius, const glm::vec3& normal, int segments) {
    const uint16_t center = mesh.AddVertex({0.0f, y, 0.0f}, normal);
    const uint16_t first = static_cast<uint16_t>(mesh.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        mesh.AddVertex(Around(2.0f * kPi * s / segments) * radius + glm::vec3(0.0f, y, 0.0f), normal);
    }
    for (int s = 0; s < segments; ++s) {
        AddSmoothTriangle(mesh, center, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + s + 1));
    }
}

MeshData Cube() {
    MeshData mesh;
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    AddQuad(mesh, x * 0.5f, y, z);
    AddQuad(mesh, -x * 0.5f, z, y);
    AddQuad(mesh, y * 0.5f, z, x);
    AddQuad(mesh, -y * 0.5f, x, z);
    AddQuad(mesh, z * 0.5f, x, y);
    AddQuad(mesh, -z * 0.5f, y, x);
    return mesh;
}

// A sphere of radius 0.5 whose upper half is raised by `stretch` and lower half lowered by it:
// a sphere at 0, a capsule at 0.5.
MeshData RoundBody(float stretch, Tessellation t) {
    MeshData mesh;
    const uint16_t first = static_cast<uint16_t>(mesh.vertices.size());
    int ringCount = 0;
    for (int r = 0; r <= t.rings; ++r) {
        const float theta = kPi * r / t.rings;
        const int copies = (stretch > 0.0f && r == t.rings / 2) ? 2 : 1;  // a capsule's equator twice
        for (int copy = 0; copy < copies; ++copy) {
            const float offset = (r < t.rings / 2 || (r == t.rings / 2 && copy == 0)) ? stretch : -stretch;
            for (int s = 0; s <= t.segments; ++s) {
                const glm::vec3 direction =
                    Around(2.0f * kPi * s / t.segments) * std::sin(theta) + glm::vec3(0.0f, std::cos(theta), 0.0f);
                mesh.AddVertex(direction * 0.5f + glm::vec3(0.0f, offset, 0.0f), direction);
            }
            ++ringCount;
        }
    }
    StitchRings(mesh, first, ringCount, t.segments);
    return mesh;
}

MeshData Cylinder(int segments) {
    MeshData mesh;
    for (float y : {-1.0f, 1.0f}) {
        for (int s = 0; s <= segments; ++s) {
            const glm::vec3 out = Around(2.0f * kPi * s / segments);
            mesh.AddVertex(out * 0.5f + glm::vec3(0.0f, y, 0.0f), out);
        }
    }
    StitchRings(mesh, 0, 2, segments);
    AddDisc(mesh, 1.0f, 0.5f, {0, 1, 0}, segments);
    AddDisc(mesh, -1.0f, 0.5f, {0, -1, 0}, segments);
    return mesh;
}

MeshData Cone(int segments) {
    MeshData mesh;
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2.0f * kPi * s / segments, a1 = 2.0f * kPi * (s + 1) / segments;
        const auto slant = [](float angle) { return glm::normalize(Around(angle) + glm::vec3(0.0f, 0.5f, 0.0f)); };
        const uint16_t apex = mesh.AddVertex({0.0f, 0.5f, 0.0f}, slant((a0 + a1) * 0.5f));
        const uint16_t b0 = mesh.AddVertex(Around(a0) * 0.5f + glm::vec3(0.0f, -0.5f, 0.0f), slant(a0));
        const uint16_t b1 = mesh.AddVertex(Around(a1) * 0.5f + glm::vec3(0.0f, -0.5f, 0.0f), slant(a1));
        AddSmoothTriangle(mesh, apex, b0, b1);
    }
    AddDisc(mesh, -0.5f, 0.5f, {0, -1, 0}, segments);
    return mesh;
}

}  // namespace

uint16_t MeshData::AddVertex(const glm::vec3& position, const glm::vec3& normal) {
    vertices.push_back({position, normal});
    return static_cast<uint16_t>(vertices.size() - 1);
}

std::optional<MeshShape> FindMeshShape(std::string_view name) {
    for (const NamedShape& named : kShapes) {
        if (SameName(named.name, name)) {
            return named.shape;
        }
    }
    return std::nullopt;
}

MeshData BuildPrimitive(Primitive primitive, MeshDetail detail) {
    const Tessellation t = TessellationOf(detail);
    switch (primitive) {
        case Primitive::Cube:
            return Cube();
        case Primitive::Sphere:
            return RoundBody(0.0f, t);
        case Primitive::Capsule:
            return RoundBody(0.5f, t);
        case Primitive::Cylinder:
            return Cylinder(t.segments);
        case Primitive::Cone:
            return Cone(t.segments);
        case Primitive::Plane: {
            MeshData mesh;
            AddQuad(mesh, {0, 0, 0}, {0, 0, 10}, {10, 0, 0});
            return mesh;
        }
        case Primitive::Quad: {
            MeshData mesh;
            AddQuad(mesh, {0, 0, 0}, {0, 1, 0}, {1, 0, 0});
            return mesh;
        }
    }
    return Cube();
}

}  // namespace Engine::Render
