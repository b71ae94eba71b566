/*
 * Checks what PaintUiCanvas sends to a canvas painter, with nothing really drawn. Each test builds
 * UI elements in the fixture's scene, paints a canvas into a RecordingPainter and reads back the
 * recorded calls: their number, order, rectangles and styles. Rectangles are in screen pixels with
 * y growing upwards, so min is the lower left corner. Screen canvases are painted with a default
 * SceneView, while the world-space test needs one that has a camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/CanvasPainter.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/UiPainting.h"
#include "platform/ui/Text.h"
#include "support/UiTestScene.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

// Records what is painted, in order.
struct RecordingPainter final : ICanvasPainter {
    struct Call {
        std::string what;  // "image" or the text
        CanvasRect rect;
        ImageStyle image;
        // Owns its characters, so the checks after painting do not depend on the text that
        // style.sprite refers to.
        std::string sprite;
        TextStyle text;
    };
    // The same 540 x 960 screen that the expected rectangles are worked out for.
    glm::vec2 canvasSize() const override { return {540, 960}; }
    void DrawImage(const CanvasRect& rect, const ImageStyle& style) override {
        calls.push_back({"image", rect, style, std::string(style.sprite), {}});
    }
    void DrawText(const CanvasRect& rect, std::string_view utf8, const TextStyle& style) override {
        calls.push_back({std::string(utf8), rect, {}, "", style});
    }
    // Zero for any text, so the expected rectangles come from the elements alone and not from font
    // metrics.
    glm::vec2 MeasureText(std::string_view, float) const override { return {}; }
    std::vector<Call> calls;
};

void ExpectRect(const CanvasRect& got, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(got.min.x, min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, min.y, 1e-3f);
    EXPECT_NEAR(got.size.x, size.x, 1e-3f);
    EXPECT_NEAR(got.size.y, size.y, 1e-3f);
}

class UiPainting : public ::testing::Test {
protected:
    TestSupport::UiScene scene;
    // Left as constructed. Screen canvases paint without a camera; a world-space canvas given this
    // view must paint nothing.
    SceneView noCamera;
    RecordingPainter painter;
};

TEST_F(UiPainting, ImagesAndTextPaintAtTheirScreenRectanglesInDrawOrder) {
    // Half scale: 1080 x 1920 canvas units on a 540 x 960 screen.
    auto& bar = scene.Element("Bar", {0.5f, 0.5f}, {0, 200}, {400, 100});
    UI::Image& barImage = bar.gameObject().AddComponent<UI::Image>();
    barImage.SetColor({1, 0, 0, 1});
    barImage.SetSprite("RoundedRect");
    barImage.SetType(UI::ImageType::Filled);
    barImage.SetFillAmount(0.25f);
    // A child of the bar, so it is painted after the bar and before Plain, which is added later.
    // The indices into calls below rely on that order.
    auto& label = scene.Element("Label", {0.5f, 0.5f}, {0, 0}, {600, 120}, &bar.gameObject());
    UI::Text& text = label.gameObject().AddComponent<UI::Text>();
    text.SetText("关卡 1");
    text.SetFontSize(80);
    text.SetAlignment(UI::TextAnchor::UpperLeft);
    auto& plain = scene.Element("Plain", {0, 0}, {0, 0}, {100, 100});
    UI::Image& plainImage = plain.gameObject().AddComponent<UI::Image>();
    plainImage.SetFillAmount(0.3f);  // ignored: not a filled image

    PaintUiCanvas(*scene.canvas, noCamera, painter);

    // Ends the test if the count is off, since the lines below index into calls.
    ASSERT_EQ(painter.calls.size(), 3u);
    const auto& first = painter.calls[0];
    EXPECT_EQ(first.what, "image");
    // The bar's centre is 200 units, or 100 px, above the screen centre (270, 480), so at (270,
    // 580). Its 400 x 100 units become 200 x 50 px, which puts the lower left corner at (170,
    // 555).
    ExpectRect(first.rect, {170, 555}, {200, 50});
    EXPECT_EQ(first.sprite, "RoundedRect");
    EXPECT_EQ(first.image.colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(first.image.fill, CanvasFill::Horizontal);
    EXPECT_FLOAT_EQ(first.image.fillAmount, 0.25f);

    const auto& second = painter.calls[1];
    EXPECT_EQ(second.what, "关卡 1");
    // Centred on the bar at (270, 580): 600 x 120 units give 300 x 60 px, hence 270 - 150 = 120
    // and 580 - 30 = 550.
    ExpectRect(second.rect, {120, 550}, {300, 60});
    EXPECT_FLOAT_EQ(second.text.size, 40.0f) << "80 canvas units at half scale";
    EXPECT_EQ(second.text.horizontal, HorizontalAlign::Left);
    EXPECT_EQ(second.text.vertical, VerticalAlign::Top);

    // Plain was given 0.3 but kept its default image type, so the painter must be told to draw it
    // whole.
    EXPECT_FLOAT_EQ(painter.calls[2].image.fillAmount, 1.0f);
}

TEST_F(UiPainting, HiddenElementsAreNotPainted) {
    // Two separate ways to hide: here the Image is disabled on an active object, below the Image
    // stays enabled on an inactive object.
    scene.Element("Off", {0.5f, 0.5f}, {0, 0}, {10, 10}).gameObject().AddComponent<UI::Image>().SetEnabled(false);
    auto& inactive = scene.Element("Inactive", {0.5f, 0.5f}, {0, 0}, {10, 10});
    inactive.gameObject().AddComponent<UI::Image>();
    inactive.gameObject().SetActive(false);
    PaintUiCanvas(*scene.canvas, noCamera, painter);
    EXPECT_TRUE(painter.calls.empty());
}

TEST_F(UiPainting, ScaledElementsPaintLargerTextToo) {
    auto& label = scene.Element("Label", {0.5f, 0.5f}, {0, 0}, {200, 100});
    label.gameObject().AddComponent<UI::Text>().SetFontSize(50);
    label.transform().SetLocalScale(glm::vec3(2.0f));
    PaintUiCanvas(*scene.canvas, noCamera, painter);
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_NEAR(painter.calls[0].rect.size.y, 100.0f, 1e-3f);
    // Font size 50 times the local scale 2 times the canvas scale 0.5 gives 50 px. The height goes
    // the same way: 100 * 2 * 0.5 = 100.
    EXPECT_NEAR(painter.calls[0].text.size, 50.0f, 1e-3f);
}

TEST_F(UiPainting, WorldSpaceCanvasesAreProjectedThroughTheCamera) {
    GameObject& panel = scene.world.CreateGameObject("HealthPanel");
    panel.AddComponent<UI::RectTransform>();
    UI::Canvas& canvas = panel.AddComponent<UI::Canvas>();
    canvas.SetRenderMode(UI::RenderMode::WorldSpace);
    canvas.SetReferenceResolution({100, 20});
    panel.transform().SetPosition({0, 0, 5});
    panel.transform().SetLocalScale(glm::vec3(0.01f));  // 1 x 0.2 world units
    auto& fill = scene.Element("Fill", {0.5f, 0.5f}, {0, 0}, {100, 20}, &panel);
    fill.gameObject().AddComponent<UI::Image>();

    // A camera at the origin looking along +z, as the frame's SceneView carries it.
    SceneView view;
    view.hasCamera = true;
    // The 60 degrees are the vertical field of view, and the aspect matches the painter's 540 x
    // 960, so a world unit spans as many pixels across as down.
    view.viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 540.0f / 960.0f, 0.3f, 100.0f);
    PaintUiCanvas(canvas, view, painter);
    ASSERT_EQ(painter.calls.size(), 1u);
    const CanvasRect& rect = painter.calls[0].rect;
    // At depth 5 the view is 2 * 5 * tan(30 degrees) = 5.77 units high, so 960 px give about 166.3
    // px per unit. The panel should then measure about 166.3 x 33.3 px.
    const float pixelsPerUnit = 960.0f / (2.0f * 5.0f * std::tan(glm::radians(30.0f)));
    EXPECT_NEAR(rect.min.x + rect.size.x / 2, 270.0f, 0.5f);
    EXPECT_NEAR(rect.min.y + rect.size.y / 2, 480.0f, 0.5f);
    EXPECT_NEAR(rect.size.x, pixelsPerUnit, 0.5f);
    EXPECT_NEAR(rect.size.y, 0.2f * pixelsPerUnit, 0.5f);

    // Dropped so that the checks below see only the later paints.
    painter.calls.clear();
    panel.transform().SetPosition({0, 0, -5});
    PaintUiCanvas(canvas, view, painter);
    EXPECT_TRUE(painter.calls.empty()) << "behind the camera";
    PaintUiCanvas(canvas, noCamera, painter);
    EXPECT_TRUE(painter.calls.empty()) << "no camera, no world";
}

}  // namespace
