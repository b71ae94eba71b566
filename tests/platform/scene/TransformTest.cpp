#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/World.h"
#include "support/ExpectNear.h"

namespace {

using namespace Engine;

using TestSupport::ExpectNear;

TEST(Transform, EulerAnglesRoundTripInDegrees) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {0, 90, 0}, {89, 10, 20}, {300, 0, 15}};
    for (const glm::vec3& e : cases) {
        ExpectNear(QuatToEuler(EulerToQuat(e)), e, 1e-3f);  // float precision near the poles
    }
}

TEST(Transform, AxesFollowYawPitchAndRoll) {
    ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, WorldPlacementComposesDownTheHierarchy) {
    World world;
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = parent.CreateChild("child");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});

    child.transform().SetPosition({10, 5, 0});
    ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});
    ExpectNear(child.transform().InverseTransformPoint({10, 5, 0}), {0, 0, 0});

    parent.transform().SetPosition({0, 0, 0});
    ExpectNear(child.transform().position(), {0, 5, 0});  // the child's cached world follows its parent
}

TEST(Transform, ReparentingKeepsTheWorldPlacementOrTheLocalOneOnRequest) {
    World world;
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    GameObject& item = world.CreateGameObject("item");
    a.transform().SetPosition({5, 0, 0});
    b.transform().SetPosition({0, 0, 7});
    b.transform().SetEulerAngles({0, 180, 0});
    item.transform().SetPosition({1, 2, 3});

    item.transform().SetParent(&a.transform());
    ExpectNear(item.transform().position(), {1, 2, 3});
    ExpectNear(item.transform().localPosition(), {-4, 2, 3});

    item.transform().SetParent(&b.transform());
    ExpectNear(item.transform().position(), {1, 2, 3});
    ExpectNear(item.transform().eulerAngles(), {0, 0, 0});

    item.transform().SetParent(&a.transform(), false);
    ExpectNear(item.transform().position(), a.transform().TransformPoint(item.transform().localPosition()));
    EXPECT_EQ(a.children().size(), 1u);
    EXPECT_TRUE(b.children().empty());

    item.transform().SetParent(nullptr);
    EXPECT_EQ(world.roots().size(), 3u);
    EXPECT_THROW(a.transform().SetParent(&a.transform()), std::invalid_argument);
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
    World world;
    GameObject& off = world.CreateGameObject("off");
    off.SetActive(false);
    GameObject& item = world.CreateGameObject("item");
    item.transform().SetParent(&off.transform());
    EXPECT_FALSE(item.activeInHierarchy());
    item.transform().SetParent(nullptr);
    EXPECT_TRUE(item.activeInHierarchy());
}

// The position read between a move and the next build of the world matrix must be that matrix's
// column 3 to the bit, signed zeros and all: the physics and every replay compare placements so.
TEST(Transform, APositionReadBeforeTheMatrixIsBuiltIsTheMatrixColumnToTheBit) {
    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const glm::quat identity{1, 0, 0, 0};
    const glm::quat negativeIdentity{-1, -0.0f, 0, -0.0f};
    const glm::quat halfTurn = EulerToQuat({0, 180, 0});
    const glm::quat odd = EulerToQuat({33, 71, 12});
    const Placement flat{{0, 0, 0}, identity, {1, 1, 1}};
    const Placement turned{{-0.0f, 3, -0.0f}, halfTurn, {1, 1, 1}};
    const Placement skewed{{12.5f, -0.1f, 7e6f}, odd, {1.7f, -2, 0.3f}};
    const Placement flipped{{-0.0f, -0.0f, 0}, negativeIdentity, {-1, 0, 1}};
    struct Case {
        std::vector<Placement> chain;  // root first; the last one is read
    };
    const Case cases[] = {
        {{{{-0.0f, 0, -0.0f}, identity, {1, 1, 1}}}},
        {{{{-0.0f, -0.0f, -0.0f}, negativeIdentity, {0, 0, 0}}}},
        {{{{5, -0.0f, -2}, halfTurn, {-1, 1, 1}}}},
        {{{{0.3f, 1e-40f, -1e30f}, odd, {2, 2, 2}}}},
        {{turned, {{-0.0f, 0, -0.0f}, identity, {1, 1, 1}}}},
        {{turned, {{1, -0.0f, 2}, odd, {1, 1, 1}}}},
        {{skewed, {{0.1f, 0.2f, -0.3f}, halfTurn, {1, 1, 1}}}},
        {{flipped, {{-0.0f, 4, -0.0f}, halfTurn, {1, 1, 1}}}},
        {{flat, skewed, turned, {{0.7f, -0.0f, 9.25f}, odd, {3, 3, 3}}}},
        {{skewed, {{inf, 0, 1}, identity, {1, 1, 1}}}},
        {{{{nan, 0, 1}, identity, {1, 1, 1}}}},
        {{{{1, 2, 3}, glm::quat{nan, 0, 0, 0}, {1, 1, 1}}}},
    };
    const auto bits = [](const glm::vec3& v) {
        return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                                            std::bit_cast<std::uint32_t>(v.z)};
    };
    for (const Case& c : cases) {
        World world;
        GameObject* object = nullptr;
        for (const Placement& placement : c.chain) {
            object = object == nullptr ? &world.CreateGameObject("link") : &object->CreateChild("link");
            object->transform().SetLocalPosition(placement.position);
            object->transform().SetLocalRotation(placement.rotation);
            object->transform().SetLocalScale(placement.scale);
        }
        Transform& read = object->transform();
        for (int turn = 0; turn < 2; ++turn) {
            const glm::vec3 early = read.position();
            const glm::vec3 column(read.localToWorldMatrix()[3]);
            EXPECT_EQ(bits(early), bits(column)) << "link " << c.chain.size() << ", read " << turn;
            read.SetLocalRotation(odd);  // dirty again, the parents clean
        }
    }
}

// The world matrix is glm's product translate * rotation * scale (times the parent's) to the bit,
// signed zeros included: every quarter and half turn with zeros of either sign, and a few
// rotations under every mix of signed zero, negative and tiny scales (whose products underflow).
TEST(Transform, TheWorldMatrixIsTheProductOfItsPartsToTheBit) {
    const float coordinates[] = {0.0f, -0.0f, -2.5f};
    const float scales[] = {0.0f, -0.0f, 1.0f, -3.0f, 1e-38f};
    std::vector<std::pair<glm::quat, glm::vec3>> shapes;
    const float parts[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f};
    for (const float w : parts) {
        for (const float x : parts) {
            for (const float y : parts) {
                for (const float z : parts) {
                    for (const glm::vec3 scale :
                         {glm::vec3(1, 1, 1), glm::vec3(-0.0f, 0, -3), glm::vec3(1e-38f, -1, -0.0f)}) {
                        shapes.emplace_back(glm::quat(w, x, y, z), scale);
                    }
                }
            }
        }
    }
    for (const glm::quat& rotation :
         {EulerToQuat({0, 90, 0}), EulerToQuat({33, 71, 12}), glm::quat(1, 1e-10f, 0, -1e-12f)}) {
        for (const float sx : scales) {
            for (const float sy : scales) {
                for (const float sz : scales) {
                    shapes.emplace_back(rotation, glm::vec3(sx, sy, sz));
                }
            }
        }
    }
    const auto bits = [](const glm::mat4& m) {
        std::array<std::uint32_t, 16> out{};
        for (int i = 0; i < 16; ++i) {
            out[static_cast<std::size_t>(i)] = std::bit_cast<std::uint32_t>(m[i / 4][i % 4]);
        }
        return out;
    };
    World world;
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = parent.CreateChild("child");
    parent.transform().SetLocalPosition({1, -0.0f, 3});
    parent.transform().SetLocalRotation(EulerToQuat({10, 200, 0}));
    parent.transform().SetLocalScale({2, -1, 0.5f});
    int mismatches = 0;
    for (const auto& [rotation, scale] : shapes) {
        for (const float px : coordinates) {
            for (const float py : coordinates) {
                for (const float pz : coordinates) {
                    for (GameObject* object : {&parent, &child}) {
                        Transform& t = object->transform();
                        t.SetLocalPosition({px, py, pz});
                        t.SetLocalRotation(rotation);
                        t.SetLocalScale(scale);
                        glm::mat4 expected = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                                             glm::mat4_cast(t.localRotation()) *
                                             glm::scale(glm::mat4(1.0f), t.localScale());
                        if (object == &child) {
                            expected = parent.transform().localToWorldMatrix() * expected;
                        }
                        mismatches += bits(t.localToWorldMatrix()) != bits(expected) ? 1 : 0;
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
