#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/render/ParticleSprites.h"

namespace {

using namespace Engine::Render;

using Engine::ParticleStyle;

std::vector<Sprite> Emit(ParticleStyle style, float time, glm::vec3 origin = {1, 2, 3}, bool looping = false) {
    std::vector<Sprite> sprites;
    EmitEffectSprites({style, origin, {1.0f, 0.5f, 0.2f, 1.0f}, time, 1.0f, looping}, sprites);
    return sprites;
}

TEST(ParticleSprites, SparksFlyOutFromTheEffectAndFade) {
    const std::vector<Sprite> start = Emit(ParticleStyle::Sparks, 0.0f);
    const std::vector<Sprite> later = Emit(ParticleStyle::Sparks, 0.3f);
    const std::vector<Sprite> end = Emit(ParticleStyle::Sparks, 1.0f);
    ASSERT_FALSE(start.empty());
    ASSERT_EQ(start.size(), later.size());
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_LT(glm::distance(start[i].position, glm::vec3(1, 2, 3)), 1e-4f);
        EXPECT_GT(glm::distance(later[i].position, glm::vec3(1, 2, 3)), 0.3f);
        EXPECT_EQ(later[i].shape, SpriteShape::Disc);
        EXPECT_FLOAT_EQ(start[i].colour.a, 1.0f);
        EXPECT_FLOAT_EQ(end[i].colour.a, 0.0f) << "gone once the effect's time is up";
    }
}

TEST(ParticleSprites, EachStyleHasItsOwnLook) {
    // Outline: a ring around the object.
    for (const Sprite& s : Emit(ParticleStyle::Ring, 0.4f, {0, 0, 0}, true)) {
        EXPECT_NEAR(glm::length(glm::vec2(s.position.x, s.position.z)), 0.45f, 1e-4f);
    }
    // Confetti: party colours from above.
    std::set<std::tuple<float, float, float>> colours;
    for (const Sprite& s : Emit(ParticleStyle::Confetti, 0.2f, {0, 0, 0}, true)) {
        EXPECT_EQ(s.shape, SpriteShape::Square);
        EXPECT_GT(s.position.y, 0.0f);
        colours.insert({s.colour.r, s.colour.g, s.colour.b});
    }
    EXPECT_GE(colours.size(), 5u);
    // Burst: chunks that come down again.
    for (const Sprite& s : Emit(ParticleStyle::Burst, 1.0f, {0, 0, 0})) {
        EXPECT_EQ(s.shape, SpriteShape::Square);
        EXPECT_LT(s.position.y, 0.0f);
    }
    // Upgrade: a ring widening as it goes.
    const float early = std::abs(Emit(ParticleStyle::Flash, 0.1f, {0, 0, 0})[0].position.x);
    const float late = std::abs(Emit(ParticleStyle::Flash, 0.8f, {0, 0, 0})[0].position.x);
    EXPECT_GT(late, early);
}

TEST(ParticleSprites, EffectsGrowWithTheirObjectsScale) {
    std::vector<Sprite> unit, doubled;
    EmitEffectSprites({ParticleStyle::Ring, {0, 0, 0}, {1, 1, 1, 1}, 0.3f, 1.0f, true, 1.0f}, unit);
    EmitEffectSprites({ParticleStyle::Ring, {0, 0, 0}, {1, 1, 1, 1}, 0.3f, 1.0f, true, 2.0f}, doubled);
    ASSERT_EQ(unit.size(), doubled.size());
    for (std::size_t i = 0; i < unit.size(); ++i) {
        EXPECT_NEAR(glm::length(doubled[i].position), 2.0f * glm::length(unit[i].position), 1e-4f);
        EXPECT_NEAR(doubled[i].size, 2.0f * unit[i].size, 1e-5f);
    }
}

TEST(ParticleSprites, SpreadsRepeatForTheSamePlaceAndDifferElsewhere) {
    const std::vector<Sprite> a = Emit(ParticleStyle::Sparks, 0.2f, {1, 2, 3});
    const std::vector<Sprite> b = Emit(ParticleStyle::Sparks, 0.2f, {1, 2, 3});
    const std::vector<Sprite> c = Emit(ParticleStyle::Sparks, 0.2f, {4, 2, 3});
    ASSERT_EQ(a.size(), b.size());
    bool differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        differs =
            differs || glm::distance(a[i].position - glm::vec3(1, 2, 3), c[i].position - glm::vec3(4, 2, 3)) > 1e-3f;
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleSprites, LoopingEffectsStartOverEachDuration) {
    const std::vector<Sprite> first = Emit(ParticleStyle::Sparks, 0.25f, {0, 0, 0}, true);
    const std::vector<Sprite> again = Emit(ParticleStyle::Sparks, 1.25f, {0, 0, 0}, true);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_LT(glm::distance(first[i].position, again[i].position), 1e-4f);
    }
}

}  // namespace
