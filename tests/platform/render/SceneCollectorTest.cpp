#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Log.h"
#include "platform/render/FigureRig.h"
#include "platform/render/SceneCollector.h"
#include "platform/scene/Camera.h"
#include "platform/scene/FigureDress.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/shell/EngineSystems.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

constexpr glm::ivec2 kTarget{540, 960};

class SceneCollectorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AddEngineSystems(world);
        GameObject& camera = world.CreateGameObject("camera");
        camera.SetTag(Camera::kMainCameraTag);
        camera.transform().SetPosition({0, 5, -10});
        camera.transform().SetEulerAngles({20, 0, 0});
        camera.AddComponent<Camera>();
    }

    MeshRenderer& Place(const std::string& mesh, glm::vec3 position, glm::vec4 colour = {0.2f, 0.4f, 0.9f, 1.0f}) {
        GameObject& object = world.CreateGameObject(mesh);
        object.transform().SetPosition(position);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetColor(colour);
        return renderer;
    }

    const SceneDrawList& Collect() {
        collector.Collect(world, kTarget, list);
        return list;
    }

    static std::size_t Count(const InstanceBatches& batches) {
        std::size_t n = 0;
        for (const auto& batch : batches) {
            n += batch.size();
        }
        return n;
    }

    World world;
    SceneCollector collector;
    SceneDrawList list;
};

TEST_F(SceneCollectorFixture, ASolidInViewIsOneInstanceWithItsPlacementColourAndShadow) {
    MeshRenderer& cube = Place("Cube", {1, 0.5f, 3}, {1, 0, 0, 1});
    Collect();
    ASSERT_TRUE(list.view.hasCamera);
    const auto& cubes = list.opaque[static_cast<int>(Primitive::Cube)];
    ASSERT_EQ(cubes.size(), 1u);
    EXPECT_EQ(cubes[0].model, cube.transform().localToWorldMatrix());
    EXPECT_EQ(cubes[0].colour, glm::vec4(1, 0, 0, 1));
    ASSERT_EQ(list.shadows[static_cast<int>(Primitive::Cube)].size(), 1u);

    // The shadow is the cube flattened along the light onto the ground it stands on.
    const glm::mat4& shadow = list.shadows[static_cast<int>(Primitive::Cube)][0].model;
    const glm::vec3 top(shadow * glm::vec4(0, 0.5f, 0, 1));
    const glm::vec3 bottom(shadow * glm::vec4(0, -0.5f, 0, 1));
    EXPECT_NEAR(top.y, 0.01f, 1e-5f);
    EXPECT_NEAR(bottom.y, 0.01f, 1e-5f);
    const glm::vec3 along = glm::normalize(top - bottom);
    const glm::vec3 travel = -TowardsLight();
    EXPECT_NEAR(glm::dot(along, glm::normalize(glm::vec3(travel.x, 0, travel.z))), 1.0f, 1e-4f);
}

TEST_F(SceneCollectorFixture, HiddenAndOutOfViewObjectsAreLeftOut) {
    Place("Cube", {0, 0, 5});
    Place("Cube", {0, 0, -30});  // behind the camera
    Place("Cube", {300, 0, 5});  // far to the side
    Place("Sphere", {0, 0, 5}).SetEnabled(false);
    Place("Sphere", {0, 1, 5}).gameObject().SetActive(false);
    Collect();
    EXPECT_EQ(list.InstanceCount(), 1u);
}

TEST_F(SceneCollectorFixture, SeeThroughAndFlatThingsCastNoShadow) {
    Place("Cube", {0, 0.5f, 5}, {1, 1, 1, 0.5f});
    Place("Plane", {0, 0, 5});
    MeshRenderer& slab = Place("Cube", {0, -0.05f, 5});
    slab.transform().SetLocalScale({10, 0.1f, 40});
    Collect();
    EXPECT_EQ(list.transparent[static_cast<int>(Primitive::Cube)].size(), 1u);
    EXPECT_EQ(list.backdrop[static_cast<int>(Primitive::Plane)].size(), 1u) << "large: drawn after the rest";
    EXPECT_EQ(list.backdrop[static_cast<int>(Primitive::Cube)].size(), 1u);
    EXPECT_EQ(Count(list.opaque), 0u);
    EXPECT_EQ(Count(list.shadows), 0u);
}

// A solid only a few pixels wide on the target is drawn at low detail, the same one near at full.
TEST_F(SceneCollectorFixture, SolidsSmallOnTheTargetAreDrawnAtLowDetail) {
    const struct {
        float z;
        bool low;
    } cases[] = {{0.0f, false}, {8.0f, false}, {60.0f, true}, {120.0f, true}};
    for (const auto& c : cases) {
        MeshRenderer& sphere = Place("Sphere", {0, 0.5f, c.z});
        Collect();
        EXPECT_EQ(list.lowDetail[static_cast<int>(Primitive::Sphere)].size(), c.low ? 1u : 0u) << "z " << c.z;
        EXPECT_EQ(list.opaque[static_cast<int>(Primitive::Sphere)].size(), c.low ? 0u : 1u) << "z " << c.z;
        EXPECT_EQ(list.shadows[static_cast<int>(Primitive::Sphere)].size(), 1u) << "near or far, it casts its shadow";
        world.DestroyImmediate(sphere.gameObject());
    }
}

TEST_F(SceneCollectorFixture, UnknownMeshesDrawAsCubesWithOneWarning) {
    LogCapture log;
    Place("Teapot", {0, 0, 5});
    Collect();
    Collect();
    EXPECT_EQ(list.opaque[static_cast<int>(Primitive::Cube)].size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MeshRenderer on Teapot: no shape named \"Teapot\"; drawing a cube"));
}

TEST_F(SceneCollectorFixture, SoldiersArePosedPartsInTheirUniformStandingOnTheirFeet) {
    MeshRenderer& soldier = Place("SoldierSword", {2, 1.5f, 5}, {0.9f, 0.1f, 0.1f, 1});
    soldier.gameObject().AddComponent<Animator>();
    Collect();
    std::vector<FigurePart> parts;
    PoseFigure(FigureKind::Swordsman, Engine::Helmet::Cap, FigurePose{}, parts);
    EXPECT_EQ(list.InstanceCount(), parts.size());
    EXPECT_EQ(Count(list.shadows), static_cast<std::size_t>(std::count_if(
                                       parts.begin(), parts.end(), [](const FigurePart& p) { return p.castsShadow; })));
    EXPECT_GE(Count(list.shadows), 6u) << "legs, body, head and arms cast one";
    EXPECT_EQ(Count(list.opaque), 0u) << "a figure's parts are drawn at low detail";
    int uniform = 0;
    for (const auto& batch : list.lowDetail) {
        for (const MeshInstance& part : batch) {
            uniform += part.colour == glm::vec4(0.9f, 0.1f, 0.1f, 1);
            const glm::vec3 centre(part.model[3]);
            EXPECT_NEAR(centre.x, 2.0f, 0.8f);
            EXPECT_GT(centre.y, 1.5f) << "above its feet";
            EXPECT_LT(centre.y, 1.5f + 1.9f);
        }
    }
    EXPECT_GE(uniform, 4) << "torso, helmet and arms wear the grade's colour";
    for (const auto& batch : list.shadows) {
        for (const MeshInstance& shadow : batch) {
            EXPECT_NEAR((shadow.model * glm::vec4(0, 0, 0, 1)).y, 1.51f, 1e-4f) << "on the ground it stands on";
        }
    }
}

// A figure's dress: the trim colours the helmet, belt, yoke and pauldrons, a spiked helmet adds its spike, and
// the pips hang in a row over the head, across the screen, until the figure falls.
TEST_F(SceneCollectorFixture, ADressedFigureWearsItsTrimAndShowsItsPipsOverItsHeadUntilItFalls) {
    const glm::vec4 uniform{0.9f, 0.1f, 0.1f, 1};
    const glm::vec4 trim{0.1f, 0.1f, 0.1f, 1};
    const glm::vec4 pip{1.0f, 0.8f, 0.2f, 1};
    MeshRenderer& soldier = Place("SoldierSword", {0, 0, 5}, uniform);
    Animator& animator = soldier.gameObject().AddComponent<Animator>();
    FigureDress& dress = soldier.gameObject().AddComponent<FigureDress>();
    dress.SetTrim(trim);
    dress.SetHelmet(Helmet::Spiked);
    dress.SetPips(3);
    dress.SetPipColor(pip);
    Collect();

    std::vector<FigurePart> plain;
    PoseFigure(FigureKind::Swordsman, Helmet::Cap, FigurePose{}, plain);
    const auto countColour = [&](const glm::vec4& colour) {
        int n = 0;
        for (const InstanceBatches* batches : {&list.opaque, &list.lowDetail}) {
            for (const auto& batch : *batches) {
                n += static_cast<int>(std::count_if(batch.begin(), batch.end(),
                                                    [&](const MeshInstance& part) { return part.colour == colour; }));
            }
        }
        return n;
    };
    EXPECT_EQ(list.lowDetail[static_cast<int>(Primitive::Cone)].size(), 1u) << "the spike";
    EXPECT_EQ(countColour(trim), 7) << "helmet, spike, brim, belt, yoke and two pauldrons";
    EXPECT_EQ(list.InstanceCount(), plain.size() + 2 + 3) << "spike and brim, three pips";

    std::vector<glm::vec3> pips;
    for (const MeshInstance& part : list.opaque[static_cast<int>(Primitive::Sphere)]) {
        if (part.colour == pip) {
            pips.push_back(glm::vec3(part.model[3]));
        }
    }
    ASSERT_EQ(pips.size(), 3u);
    const glm::vec3 right = list.view.cameraRight;
    for (const glm::vec3& at : pips) {
        EXPECT_GT(at.y, 1.8f * 1.0f) << "over the head";
        EXPECT_NEAR(at.y, pips[0].y, 0.05f) << "one row";
    }
    EXPECT_GT(glm::dot(pips[2] - pips[0], right), 0.3f) << "spread across the screen";
    EXPECT_NEAR(glm::dot(pips[0] + pips[2], right) * 0.5f, 0.0f, 1e-3f) << "centred over the figure";

    animator.SetTrigger("isDead");
    Collect();
    EXPECT_EQ(countColour(pip), 0) << "a fallen figure shows no pips";
}

TEST_F(SceneCollectorFixture, AnUndressedFigureWearsItsUniformOnItsTrimmedParts) {
    const glm::vec4 uniform{0.2f, 0.7f, 0.3f, 1};
    Place("SoldierSword", {0, 0, 5}, uniform);
    Collect();
    std::vector<FigurePart> parts;
    PoseFigure(FigureKind::Swordsman, Helmet::Cap, FigurePose{}, parts);
    const auto trimmed =
        std::count_if(parts.begin(), parts.end(), [](const FigurePart& p) { return p.colour == PartColour::Trim; });
    EXPECT_EQ(trimmed, 5) << "helmet, belt, yoke and two pauldrons";
    for (const FigurePart& part : parts) {
        EXPECT_EQ(PartColourValue(part.colour, uniform) == uniform,
                  part.colour == PartColour::Uniform || part.colour == PartColour::Trim);
    }
    EXPECT_EQ(list.InstanceCount(), parts.size()) << "no pips";
}

TEST_F(SceneCollectorFixture, TheAnimatorMovesTheParts) {
    MeshRenderer& soldier = Place("SoldierBow", {0, 0, 5});
    soldier.gameObject().AddComponent<Animator>().SetBool("IsMoving", true);
    Collect();
    const std::vector<MeshInstance> before = list.lowDetail[static_cast<int>(Primitive::Cube)];
    world.Frame(0.1);
    Collect();
    const auto& after = list.lowDetail[static_cast<int>(Primitive::Cube)];
    ASSERT_EQ(before.size(), after.size());
    bool moved = false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        moved = moved || before[i].model != after[i].model;
    }
    EXPECT_TRUE(moved);
}

TEST_F(SceneCollectorFixture, PlayingEffectsBecomeSprites) {
    GameObject& object = world.CreateGameObject("spark");
    object.transform().SetPosition({0, 1, 5});
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    effect.SetEffect("Hit");
    Collect();
    EXPECT_TRUE(list.sprites.empty());
    effect.Play();
    world.Frame(0.1);
    Collect();
    EXPECT_FALSE(list.sprites.empty());
    effect.Stop();
    Collect();
    EXPECT_TRUE(list.sprites.empty());
}

TEST_F(SceneCollectorFixture, WithoutAMainCameraNothingIsDrawn) {
    Place("Cube", {0, 0, 5});
    world.Find("camera")->SetTag("Untagged");
    Collect();
    EXPECT_FALSE(list.view.hasCamera);
    EXPECT_EQ(list.InstanceCount(), 0u);
}

}  // namespace
