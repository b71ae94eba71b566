#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/common.hpp>

#include "platform/render/CanvasBatch.h"
#include "platform/render/FontAtlas.h"

namespace {

using namespace Engine::Render;

ImageStyle Style(glm::vec4 colour, std::string_view sprite = "", CanvasFill fill = CanvasFill::Horizontal,
                 float amount = 1.0f) {
    return ImageStyle{colour, sprite, fill, amount};
}

struct Box {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

Box Bounds(const CanvasBatch& batch) {
    Box box;
    for (const CanvasVertex& v : batch.vertices()) {
        box.min = glm::min(box.min, v.position);
        box.max = glm::max(box.max, v.position);
    }
    return box;
}

TEST(CanvasBatch, ImagesBecomeOneQuadOverTheirRectangle) {
    CanvasBatch batch({540, 960});
    batch.DrawImage({{10, 20}, {100, 50}}, Style({1, 0, 0, 1}));
    ASSERT_EQ(batch.quadCount(), 1u);
    const auto& v = batch.vertices();
    EXPECT_EQ(v[0].position, glm::vec2(10, 20));
    EXPECT_EQ(v[2].position, glm::vec2(110, 70));
    EXPECT_EQ(v[0].colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(v[0].kind, static_cast<float>(CanvasKind::Rectangle));
    EXPECT_EQ(batch.canvasSize(), glm::vec2(540, 960));
}

TEST(CanvasBatch, FillAmountsCutTheImage) {
    struct Case {
        CanvasFill fill;
        float amount;
        glm::vec2 max;  // of the drawn quad
        float radial;
    } cases[] = {
        {CanvasFill::Horizontal, 0.25f, {35, 70}, 1.0f},
        {CanvasFill::Vertical, 0.5f, {110, 45}, 1.0f},
        {CanvasFill::Radial360, 0.3f, {110, 70}, 0.3f},
        {CanvasFill::Horizontal, 1.7f, {110, 70}, 1.0f},  // held at whole
    };
    for (const Case& c : cases) {
        CanvasBatch batch({540, 960});
        batch.DrawImage({{10, 20}, {100, 50}}, Style({1, 1, 1, 1}, "", c.fill, c.amount));
        ASSERT_EQ(batch.quadCount(), 1u);
        EXPECT_EQ(batch.vertices()[2].position, c.max);
        EXPECT_FLOAT_EQ(batch.vertices()[2].radialFill, c.radial);
        // The shape keeps its full size, so a filled sprite is cut rather than squeezed.
        EXPECT_EQ(batch.vertices()[2].size, glm::vec2(100, 50));
    }
    for (float nothing : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        CanvasBatch batch({540, 960});
        batch.DrawImage({{10, 20}, {100, 50}}, Style({1, 1, 1, 1}, "", CanvasFill::Horizontal, nothing));
        EXPECT_EQ(batch.quadCount(), 0u) << nothing;
    }
}

TEST(CanvasBatch, SpritesAreFoundByNameAndArrowsTurn) {
    struct Case {
        const char* sprite;
        CanvasKind kind;
        glm::vec2 localAtBottomRight;
    } cases[] = {
        {"hand", CanvasKind::Hand, {1, 0}},
        {"Coin", CanvasKind::Coin, {1, 0}},
        {"Arrow", CanvasKind::Arrow, {1, 0}},
        {"ArrowRight", CanvasKind::Arrow, {1, 1}},
        {"ArrowDown", CanvasKind::Arrow, {0, 1}},
        {"ArrowLeft", CanvasKind::Arrow, {0, 0}},
        {"NoSuchSprite", CanvasKind::Rectangle, {1, 0}},
    };
    for (const Case& c : cases) {
        CanvasBatch batch({540, 960});
        batch.DrawImage({{0, 0}, {80, 40}}, Style({1, 1, 1, 1}, c.sprite));
        ASSERT_EQ(batch.quadCount(), 1u);
        EXPECT_EQ(batch.vertices()[1].kind, static_cast<float>(c.kind)) << c.sprite;
        EXPECT_EQ(batch.vertices()[1].local, c.localAtBottomRight) << c.sprite;
    }
}

TEST(CanvasBatch, TextIsPlacedByItsAlignment) {
    const CanvasRect rect{{100, 200}, {300, 100}};
    const float size = 40.0f;
    const float width = FontAtlas::Baked().Measure("关卡 7", size).x;
    const float slack = size * 0.25f;  // glyph quads carry a margin around the ink
    struct Case {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        float expectLeft;  // of the laid-out line
        float expectTop;   // of the ascent
    } cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 100, 300},
        {HorizontalAlign::Center, VerticalAlign::Middle, 250 - width / 2, 250 + size / 2},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 400 - width, 200 + size},
    };
    for (const Case& c : cases) {
        CanvasBatch batch({540, 960});
        batch.DrawText(rect, "关卡 7", {size, {1, 1, 1, 1}, c.horizontal, c.vertical});
        ASSERT_EQ(batch.quadCount(), 3u);
        const Box box = Bounds(batch);
        EXPECT_NEAR(box.min.x, c.expectLeft, slack);
        EXPECT_NEAR(box.max.x, c.expectLeft + width, slack);
        EXPECT_NEAR(box.max.y, c.expectTop, slack);
        EXPECT_EQ(batch.vertices()[0].kind, static_cast<float>(CanvasKind::Glyph));
    }
}

TEST(CanvasBatch, SecondLinesGoBelowTheFirst) {
    CanvasBatch batch({540, 960});
    batch.DrawText({{0, 0}, {540, 960}}, "1\n2", {30, {1, 1, 1, 1}, HorizontalAlign::Left, VerticalAlign::Top});
    ASSERT_EQ(batch.quadCount(), 2u);
    EXPECT_NEAR(batch.vertices()[0].position.y - batch.vertices()[4].position.y, FontAtlas::Baked().LineHeight(30),
                1.0f);
}

TEST(CanvasBatch, ResetEmptiesForTheNextFrame) {
    CanvasBatch batch({540, 960});
    batch.DrawImage({{0, 0}, {10, 10}}, Style({1, 1, 1, 1}));
    batch.Reset({100, 200});
    EXPECT_EQ(batch.quadCount(), 0u);
    EXPECT_EQ(batch.canvasSize(), glm::vec2(100, 200));
}

}  // namespace
