#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "platform/render/ShadowHulls.h"

namespace {

using namespace Engine::Render;

std::array<MeshData, kPrimitiveCount> LowMeshes() {
    std::array<MeshData, kPrimitiveCount> meshes;
    for (int i = 0; i < kPrimitiveCount; ++i) {
        meshes[i] = BuildPrimitive(static_cast<Primitive>(i), MeshDetail::Low);
    }
    return meshes;
}

// Flattens along `travel` onto the plane y = height.
glm::mat4 Flatten(glm::vec3 travel, float height) {
    glm::mat4 m(1.0f);
    m[1] = glm::vec4(-travel.x / travel.y, 0.0f, -travel.z / travel.y, 0.0f);
    m[3] = glm::vec4(travel.x / travel.y * height, height, travel.z / travel.y * height, 1.0f);
    return m;
}

glm::vec2 Ground(const glm::vec3& p) {
    return {p.x, p.z};
}

float Turn(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float d0 = Turn(a, b, p), d1 = Turn(b, c, p), d2 = Turn(c, a, p);
    return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// The outline covers exactly what the caster's flattened triangles cover, checked point by point
// over a grid around it (but for points on the very edge), for every shape that casts a shadow.
TEST(ShadowHulls, CoverWhatTheFlattenedMeshCovers) {
    const auto meshes = LowMeshes();
    const glm::mat4 placed = glm::scale(
        glm::rotate(glm::rotate(glm::translate(glm::mat4(1.0f), {2, 1.5f, -1}), 0.7f, {0, 1, 0}), 0.4f, {1, 0, 1}),
        {0.5f, 1.3f, 0.8f});
    const Primitive casters[] = {Primitive::Cube, Primitive::Sphere, Primitive::Cylinder, Primitive::Capsule,
                                 Primitive::Cone};
    for (const glm::vec3 travel : {glm::vec3(0.35f, -1.0f, 0.3f), glm::vec3(-0.9f, -0.4f, 0.1f)}) {
        const glm::mat4 model = Flatten(glm::normalize(travel), 0.25f) * placed;
        for (const Primitive primitive : casters) {
            InstanceBatches shadows;
            shadows[static_cast<int>(primitive)].push_back({model, glm::vec4(0.0f)});
            ShadowHulls hulls(meshes);
            hulls.Build(shadows);
            const MeshData& mesh = meshes[static_cast<int>(primitive)];
            ASSERT_GE(hulls.vertices().size(), 3u);
            EXPECT_EQ(hulls.indices().size(), 3 * (hulls.vertices().size() - 2)) << "one fan";
            EXPECT_LT(hulls.indices().size(), mesh.indices.size() / 2);
            glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (const glm::vec3& v : hulls.vertices()) {
                EXPECT_FLOAT_EQ(v.y, 0.25f) << "on the ground";
                lo = glm::min(lo, Ground(v));
                hi = glm::max(hi, Ground(v));
            }
            const auto flattened = [&](std::size_t index) {
                return Ground(model * glm::vec4(mesh.vertices[mesh.indices[index]].position, 1.0f));
            };
            const float size = glm::distance(lo, hi);
            int inside = 0;
            for (int i = 0; i <= 60; ++i) {
                for (int j = 0; j <= 60; ++j) {
                    const glm::vec2 p = lo - 0.1f * (hi - lo) + 1.2f * (hi - lo) * glm::vec2(i, j) / 60.0f;
                    bool onEdge = false;
                    bool inHull = false;
                    const std::vector<glm::vec3>& h = hulls.vertices();
                    for (std::size_t k = 0; k < h.size(); ++k) {
                        onEdge =
                            onEdge || DistanceToSegment(p, Ground(h[k]), Ground(h[(k + 1) % h.size()])) < 1e-3f * size;
                    }
                    for (std::size_t t = 0; t < hulls.indices().size(); t += 3) {
                        const auto& idx = hulls.indices();
                        inHull =
                            inHull || InTriangle(p, Ground(h[idx[t]]), Ground(h[idx[t + 1]]), Ground(h[idx[t + 2]]));
                    }
                    bool inMesh = false;
                    for (std::size_t t = 0; t + 2 < mesh.indices.size() && !inMesh; t += 3) {
                        inMesh = InTriangle(p, flattened(t), flattened(t + 1), flattened(t + 2));
                    }
                    if (!onEdge) {
                        EXPECT_EQ(inHull, inMesh)
                            << "primitive " << static_cast<int>(primitive) << " at " << p.x << "," << p.y;
                        inside += inHull;
                    }
                }
            }
            EXPECT_GT(inside, 300) << "the grid reaches into the shadow";
        }
    }
}

TEST(ShadowHulls, EachCasterGetsItsOwnFanAndBrokenOnesNone) {
    const auto meshes = LowMeshes();
    const glm::mat4 flat = Flatten(glm::normalize(glm::vec3(0.35f, -1.0f, 0.3f)), 0.0f);
    InstanceBatches shadows;
    auto& cubes = shadows[static_cast<int>(Primitive::Cube)];
    cubes.push_back({flat * glm::translate(glm::mat4(1.0f), {0, 0.5f, 0}), glm::vec4(0.0f)});
    cubes.push_back({glm::mat4(std::numeric_limits<float>::quiet_NaN()), glm::vec4(0.0f)});
    cubes.push_back({flat * glm::scale(glm::mat4(1.0f), {0.0f, 1.0f, 0.0f}), glm::vec4(0.0f)});  // no area
    cubes.push_back({flat * glm::translate(glm::mat4(1.0f), {5, 0.5f, 0}), glm::vec4(0.0f)});
    ShadowHulls hulls(meshes);
    hulls.Build(shadows);
    // A unit cube's shadow along a slanted light is a hexagon: four triangles, twice.
    ASSERT_EQ(hulls.vertices().size(), 12u);
    ASSERT_EQ(hulls.indices().size(), 24u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_LT(hulls.indices()[i], 6u);
        EXPECT_GE(hulls.indices()[12 + i], 6u);
        EXPECT_LT(hulls.vertices()[i].x, i < 6 ? 2.0f : 7.0f);
        EXPECT_GT(hulls.vertices()[i].x, i < 6 ? -1.0f : 4.0f);
    }

    hulls.Build(InstanceBatches{});
    EXPECT_TRUE(hulls.vertices().empty()) << "each build starts afresh";
    EXPECT_TRUE(hulls.indices().empty());
}

}  // namespace
