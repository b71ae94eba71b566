#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "platform/render/MeshShapes.h"

namespace {

using namespace Engine::Render;

TEST(MeshShapes, NamesResolveWithoutRegardToCase) {
    struct Case {
        std::string name;
        std::optional<MeshShape> shape;
    } cases[] = {
        {"Cube", MeshShape{false, Primitive::Cube, {}}},
        {"box", MeshShape{false, Primitive::Cube, {}}},
        {"SPHERE", MeshShape{false, Primitive::Sphere, {}}},
        {"Cylinder", MeshShape{false, Primitive::Cylinder, {}}},
        {"capsule", MeshShape{false, Primitive::Capsule, {}}},
        {"Plane", MeshShape{false, Primitive::Plane, {}}},
        {"Quad", MeshShape{false, Primitive::Quad, {}}},
        {"Cone", MeshShape{false, Primitive::Cone, {}}},
        {"SoldierSword", MeshShape{true, {}, FigureKind::Swordsman}},
        {"soldierbow", MeshShape{true, {}, FigureKind::Archer}},
        {"Teapot", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<MeshShape> found = FindMeshShape(c.name);
        ASSERT_EQ(found.has_value(), c.shape.has_value()) << c.name;
        if (found) {
            EXPECT_EQ(found->isFigure, c.shape->isFigure) << c.name;
            if (found->isFigure) {
                EXPECT_EQ(found->figure, c.shape->figure) << c.name;
            } else {
                EXPECT_EQ(found->primitive, c.shape->primitive) << c.name;
            }
        }
    }
}

struct Extent {
    Primitive primitive;
    glm::vec3 min;
    glm::vec3 max;
    bool closed;  // a solid whose faces all look away from its centre
};

class PrimitiveMesh : public ::testing::TestWithParam<Extent> {};

std::string NameOf(Primitive primitive) {
    constexpr const char* kNames[] = {"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad", "Cone"};
    return kNames[static_cast<int>(primitive)];
}
std::string PrimitiveName(const ::testing::TestParamInfo<Extent>& info) {
    return NameOf(info.param.primitive);
}
void PrintTo(const Extent& extent, std::ostream* out) {
    *out << NameOf(extent.primitive);
}

void ExpectTheDocumentedSizeFacingOutwards(const Extent& e, const MeshData& mesh) {
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], e.min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], e.max[axis], 1e-4f) << "axis " << axis;
    }

    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " winds backwards";
        if (e.closed) {
            const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
        }
    }
}

TEST_P(PrimitiveMesh, HasTheDocumentedSizeAndFacesOutwards) {
    const Extent& e = GetParam();
    for (const MeshDetail detail : {MeshDetail::Full, MeshDetail::Low}) {
        SCOPED_TRACE(detail == MeshDetail::Full ? "full detail" : "low detail");
        ExpectTheDocumentedSizeFacingOutwards(e, BuildPrimitive(e.primitive, detail));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMesh,
                         ::testing::Values(Extent{Primitive::Cube, glm::vec3(-0.5f), glm::vec3(0.5f), true},
                                           Extent{Primitive::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f), true},
                                           Extent{Primitive::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
                                           Extent{Primitive::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
                                           Extent{Primitive::Cone, glm::vec3(-0.5f), glm::vec3(0.5f), true},
                                           Extent{Primitive::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
                                           Extent{Primitive::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false}),
                         PrimitiveName);

// Low detail is what keeps a crowd and its shadows cheap to draw: fewer faces on the round
// shapes, the same on the flat-sided ones.
TEST(MeshShapes, LowDetailCutsRoundShapesIntoFewerFaces) {
    for (const Primitive round : {Primitive::Sphere, Primitive::Cylinder, Primitive::Capsule, Primitive::Cone}) {
        EXPECT_LE(BuildPrimitive(round, MeshDetail::Low).indices.size() * 3,
                  BuildPrimitive(round, MeshDetail::Full).indices.size() * 2)
            << NameOf(round) << ": at most two thirds of the faces";
    }
    EXPECT_EQ(BuildPrimitive(Primitive::Cube, MeshDetail::Low).indices.size(),
              BuildPrimitive(Primitive::Cube, MeshDetail::Full).indices.size());
}

TEST(MeshShapes, FlatShapesFaceTheirDocumentedWay) {
    EXPECT_EQ(BuildPrimitive(Primitive::Plane).vertices[0].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(BuildPrimitive(Primitive::Quad).vertices[0].normal, glm::vec3(0, 0, -1));
}

}  // namespace
