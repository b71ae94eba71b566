#include <gtest/gtest.h>

#include <algorithm>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "platform/render/MergedMeshes.h"

namespace {

using namespace Engine::Render;

std::array<MeshData, kPrimitiveCount> Meshes(MeshDetail detail) {
    std::array<MeshData, kPrimitiveCount> meshes;
    for (int i = 0; i < kPrimitiveCount; ++i) {
        meshes[i] = BuildPrimitive(static_cast<Primitive>(i), detail);
    }
    return meshes;
}

InstanceBatches One(Primitive primitive, const glm::mat4& model, const glm::vec4& colour) {
    InstanceBatches batches;
    batches[static_cast<int>(primitive)].push_back({model, colour});
    return batches;
}

glm::vec3 FaceNormal(const MergedMeshes& merged, std::size_t triangle) {
    const auto at = [&](std::size_t corner) {
        return merged.vertices()[merged.indices()[3 * triangle + corner]].position;
    };
    return glm::normalize(glm::cross(at(1) - at(0), at(2) - at(0)));
}

// A face is kept exactly when the eye is in front of it, as a GL culling back faces decides.
TEST(MergedMeshes, KeepsTheTrianglesThatFaceTheEye) {
    const auto meshes = Meshes(MeshDetail::Full);
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), {1, 2, 3}), 0.6f, glm::vec3(0, 1, 0));
    const struct {
        glm::vec3 eye;
        std::size_t faces;
    } cases[] = {
        {{1, 9, 3}, 1},                        // straight above: the top only
        {turned * glm::vec4(0, 0, -5, 1), 1},  // straight ahead of one face
        {turned * glm::vec4(4, 5, -6, 1), 3},  // off a corner
        {{1, 2, 3}, 0},                        // inside: no face is turned to it
    };
    for (const auto& c : cases) {
        MergedMeshes merged;
        merged.Add(One(Primitive::Cube, turned, {1, 1, 1, 1}), meshes, c.eye);
        EXPECT_EQ(merged.indices().size(), c.faces * 6) << "from " << c.eye.x << "," << c.eye.y << "," << c.eye.z;
        EXPECT_EQ(merged.vertices().size(), c.faces * 4) << "only the kept faces' corners";
        for (std::size_t t = 0; t < merged.indices().size() / 3; ++t) {
            const glm::vec3 corner = merged.vertices()[merged.indices()[3 * t]].position;
            EXPECT_GT(glm::dot(FaceNormal(merged, t), c.eye - corner), 0.0f);
        }
    }

    // A round shape seen from afar keeps the half towards the eye.
    MergedMeshes sphere;
    const glm::vec3 far{0, 0, -100};
    sphere.Add(One(Primitive::Sphere, glm::mat4(1.0f), {1, 1, 1, 1}), meshes, far);
    const std::size_t all = meshes[static_cast<int>(Primitive::Sphere)].indices.size();
    EXPECT_GT(sphere.indices().size(), all * 2 / 5);
    EXPECT_LT(sphere.indices().size(), all * 3 / 5);
    for (std::size_t t = 0; t < sphere.indices().size() / 3; ++t) {
        EXPECT_GT(glm::dot(FaceNormal(sphere, t), far), 0.0f);
    }
}

// Each kept vertex is one of its mesh's, where the model puts it, in the colour the light gives
// its turned normal; each call appends, its indices pointing at its own vertices.
TEST(MergedMeshes, PlacesAndLightsEveryInstanceInTheWorld) {
    const auto meshes = Meshes(MeshDetail::Low);
    const glm::vec3 eye{-20, 30, -40};
    const struct {
        Primitive primitive;
        glm::mat4 model;
        glm::vec4 colour;
    } placed[] = {
        {Primitive::Cube, glm::translate(glm::mat4(1.0f), {3, 0, 0}), {1, 0, 0, 1}},
        {Primitive::Cube, glm::scale(glm::rotate(glm::mat4(1.0f), 1.2f, {1, 0, 0}), {2, 2, 2}), {0, 1, 0, 0.5f}},
        {Primitive::Sphere, glm::scale(glm::translate(glm::mat4(1.0f), {0, 1, 5}), {1, 3, 1}), {0, 0, 1, 1}},
    };
    MergedMeshes merged;
    for (const auto& p : placed) {
        const std::size_t firstVertex = merged.vertices().size(), firstIndex = merged.indices().size();
        merged.Add(One(p.primitive, p.model, p.colour), meshes, eye);
        ASSERT_GT(merged.indices().size(), firstIndex);
        for (std::size_t i = firstIndex; i < merged.indices().size(); ++i) {
            EXPECT_GE(merged.indices()[i], firstVertex);
            EXPECT_LT(merged.indices()[i], merged.vertices().size());
        }
        const MeshData& mesh = meshes[static_cast<int>(p.primitive)];
        for (std::size_t v = firstVertex; v < merged.vertices().size(); ++v) {
            const MergedVertex& out = merged.vertices()[v];
            const bool found = std::any_of(mesh.vertices.begin(), mesh.vertices.end(), [&](const MeshVertex& in) {
                const glm::vec4 lit = LitColour(p.colour, glm::normalize(glm::mat3(p.model) * in.normal));
                return glm::distance(glm::vec3(p.model * glm::vec4(in.position, 1.0f)), out.position) < 1e-5f &&
                       glm::distance(lit, out.colour) < 1e-5f;
            });
            EXPECT_TRUE(found) << "vertex " << v << " at " << out.position.x << "," << out.position.y << ","
                               << out.position.z;
        }
    }

    merged.Clear();
    EXPECT_TRUE(merged.vertices().empty());
    EXPECT_TRUE(merged.indices().empty());
}

TEST(MergedMeshes, LightIsStrongestTowardsTheSunAndNeverBrightens) {
    const glm::vec4 colour{0.8f, 0.4f, 0.2f, 0.7f};
    const glm::vec4 sunlit = LitColour(colour, TowardsLight());
    const glm::vec4 below = LitColour(colour, {0, -1, 0});
    EXPECT_NEAR(below.r, colour.r * 0.5f, 1e-6f) << "sky ambient only";
    EXPECT_LE(sunlit.r, colour.r);
    EXPECT_GT(sunlit.r, LitColour(colour, {0, 1, 0}).r);
    EXPECT_NEAR(sunlit.g / sunlit.r, 0.5f, 1e-6f) << "the proportions of the channels are kept";
    EXPECT_EQ(sunlit.a, colour.a);
}

}  // namespace
