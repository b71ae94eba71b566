#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/CanvasPainter.h"
#include "platform/render/gl/Renderer.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Text.h"
#include "support/OffscreenForTests.h"
#include "support/UiTestScene.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

glm::vec3 Pixel(const Image& image, glm::vec2 at) {
    const uint8_t* p = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::distance(a, b) < 0.06f;
}

int CountNear(const Image& image, const UI::Rect& rect, glm::vec3 colour) {
    int count = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max().y); ++y) {
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max().x); ++x) {
            count += Near(Pixel(image, {x, y}), colour);
        }
    }
    return count;
}

// Paints a square of its colour over the middle of the screen, for the order between layers.
struct Square final : Component, ICanvasDrawable {
    glm::vec4 colour{1.0f};
    int order = 0;
    void DrawCanvas(ICanvasPainter& painter) override {
        painter.DrawImage({{250, 460}, {40, 40}}, ImageStyle{colour, "", CanvasFill::Horizontal, 1.0f});
    }
    int canvasOrder() const override { return order; }
};

// Paints its layers in order.
struct Layers final : Component, ICanvasDrawable {
    struct Layer {
        CanvasRect rect;
        ImageStyle style;
    };
    std::vector<Layer> layers;
    void DrawCanvas(ICanvasPainter& painter) override {
        for (const Layer& layer : layers) {
            painter.DrawImage(layer.rect, layer.style);
        }
    }
};

class RenderedUi : public TestSupport::OffscreenTest {
protected:
    UI::Image& AddImage(UI::RectTransform& rect, glm::vec4 colour, const std::string& sprite) {
        UI::Image& image = rect.gameObject().AddComponent<UI::Image>();
        image.SetColor(colour);
        image.SetSprite(sprite);
        return image;
    }

    TestSupport::UiScene scene;
};

TEST_F(RenderedUi, ButtonsAndLabelsOfTheToolkitAreDrawnWhereTheyAreLaidOut) {
    auto& button = scene.Element("FightButton", {0.5f, 0.0f}, {0, 300}, {500, 200});
    AddImage(button, {0.24f, 0.78f, 0.35f, 1}, "RoundedRect");
    auto& label = scene.Element("Label", {0.5f, 0.5f}, {0, 0}, {500, 200}, &button.gameObject());
    UI::Text& text = label.gameObject().AddComponent<UI::Text>();
    text.SetText("FIGHT");
    text.SetFontSize(110);
    auto& coin = scene.Element("Coin", {0.0f, 1.0f}, {120, -120}, {120, 120});
    AddImage(coin, {1.0f, 0.78f, 0.24f, 1}, "Coin");
    scene.Frame();
    const Image image = offscreen->Render(scene.world);

    const UI::Rect buttonRect = button.ScreenRect();
    EXPECT_TRUE(Near(Pixel(image, buttonRect.min + glm::vec2(12, 12)), {0.24f, 0.78f, 0.35f}))
        << "the button's body, away from its label";
    EXPECT_TRUE(Near(Pixel(image, buttonRect.min + glm::vec2(1, 1)), glm::vec3(Renderer::kSkyColour)))
        << "its corners are rounded off";
    EXPECT_GT(CountNear(image, label.ScreenRect(), {1, 1, 1}), 500) << "the white label is inked";
    EXPECT_TRUE(Near(Pixel(image, coin.ScreenRect().center()), {1.0f, 0.78f, 0.24f}));
}

TEST_F(RenderedUi, CanvasesAndPaintingComponentsStackBySortingOrder) {
    auto& cover = scene.Element("Cover", {0.5f, 0.5f}, {0, 0}, {200, 200});
    AddImage(cover, {0, 0, 1, 1}, "");
    scene.canvas->SetSortingOrder(1);
    Square& below = scene.world.CreateGameObject("below").AddComponent<Square>();
    below.colour = {1, 0, 0, 1};
    below.order = 0;
    scene.Frame();
    EXPECT_TRUE(Near(Pixel(offscreen->Render(scene.world), {270, 480}), {0, 0, 1}));
    below.order = 2;
    EXPECT_TRUE(Near(Pixel(offscreen->Render(scene.world), {270, 480}), {1, 0, 0}));
}

TEST_F(RenderedUi, AWorldSpaceHealthBarHangsOverItsFighter) {
    GameObject& cameraObject = scene.world.CreateGameObject("camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0, 2, -6});
    Camera& camera = cameraObject.AddComponent<Camera>();

    GameObject& panel = scene.world.CreateGameObject("HealthPanel");
    panel.AddComponent<UI::RectTransform>();
    UI::Canvas& canvas = panel.AddComponent<UI::Canvas>();
    canvas.SetRenderMode(UI::RenderMode::WorldSpace);
    canvas.SetReferenceResolution({100, 16});
    panel.transform().SetPosition({0, 2, 0});
    panel.transform().SetLocalScale(glm::vec3(0.01f));
    auto& back = scene.Element("Back", {0.5f, 0.5f}, {0, 0}, {100, 16}, &panel);
    AddImage(back, {0.1f, 0.1f, 0.1f, 1}, "");
    auto& fill = scene.Element("Fill", {0.5f, 0.5f}, {0, 0}, {100, 16}, &panel);
    UI::Image& bar = AddImage(fill, {0.9f, 0.1f, 0.1f, 1}, "");
    bar.SetType(UI::ImageType::Filled);
    bar.SetFillAmount(0.5f);
    scene.Frame();
    const Image image = offscreen->Render(scene.world);

    const glm::vec2 left(camera.WorldToScreenPoint({-0.25f, 2, 0}));
    const glm::vec2 right(camera.WorldToScreenPoint({0.25f, 2, 0}));
    EXPECT_TRUE(Near(Pixel(image, left), {0.9f, 0.1f, 0.1f})) << "the half that is left";
    EXPECT_TRUE(Near(Pixel(image, right), {0.1f, 0.1f, 0.1f})) << "the half that is lost";
}

}  // namespace

namespace {

// Plain and rounded rectangles and the other kinds are drawn by different programs; whatever
// draws them, a later layer covers an earlier one.
TEST_F(RenderedUi, LaterLayersCoverEarlierOnesWhateverTheirKind) {
    const ImageStyle red{{1, 0, 0, 1}, "", CanvasFill::Horizontal, 1.0f};
    const ImageStyle green{{0, 1, 0, 1}, "RoundedRect", CanvasFill::Horizontal, 1.0f};
    const ImageStyle blue{{0, 0, 1, 1}, "", CanvasFill::Horizontal, 1.0f};
    const ImageStyle yellow{{1, 1, 0, 1}, "Circle", CanvasFill::Horizontal, 1.0f};
    const CanvasRect large{{170, 380}, {200, 200}}, middle{{200, 410}, {140, 140}}, small{{250, 460}, {40, 40}};
    const struct {
        std::vector<Layers::Layer> layers;
        glm::vec3 centre, beside, outer;  // at the middle, inside the middle square only, inside the large one only
    } cases[] = {
        {{{large, red}, {middle, green}, {small, blue}}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {{{large, red}, {small, blue}, {middle, green}}, {0, 1, 0}, {0, 1, 0}, {1, 0, 0}},
        {{{middle, green}, {large, red}, {small, yellow}}, {1, 1, 0}, {1, 0, 0}, {1, 0, 0}},
        {{{large, red}, {middle, yellow}, {small, green}}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
    };
    Layers& painting = scene.world.CreateGameObject("layers").AddComponent<Layers>();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        painting.layers = cases[i].layers;
        scene.Frame();
        const Image image = offscreen->Render(scene.world);
        EXPECT_TRUE(Near(Pixel(image, {270, 480}), cases[i].centre));
        EXPECT_TRUE(Near(Pixel(image, {215, 480}), cases[i].beside));
        EXPECT_TRUE(Near(Pixel(image, {180, 480}), cases[i].outer));
    }
}

// A whole rectangle or rounded rectangle is drawn by a program of its own; one cut by a radial
// fill by the program of every kind: both show the same shape.
TEST_F(RenderedUi, AWholeShapeLooksAsTheSameShapeDrawnByTheGeneralProgram) {
    Layers& painting = scene.world.CreateGameObject("layers").AddComponent<Layers>();
    const CanvasRect rect{{170, 400}, {200, 160}};
    // Corners, edges and middle, but not the top middle, where the almost full radial fill
    // leaves out a sliver.
    const glm::vec2 points[] = {{171, 401}, {175, 405}, {369, 559}, {364, 554}, {171, 480},
                                {369, 480}, {270, 401}, {270, 480}, {200, 430}, {340, 530}};
    for (const char* sprite : {"", "RoundedRect"}) {
        SCOPED_TRACE(std::string("sprite \"") + sprite + "\"");
        std::vector<glm::vec3> seen[2];
        for (int general = 0; general < 2; ++general) {
            painting.layers = {
                {rect, {{0.2f, 0.6f, 0.9f, 1}, sprite, CanvasFill::Radial360, general ? 0.99999f : 1.0f}}};
            scene.Frame();
            const Image image = offscreen->Render(scene.world);
            for (const glm::vec2& at : points) {
                seen[general].push_back(Pixel(image, at));
            }
        }
        for (std::size_t i = 0; i < std::size(points); ++i) {
            EXPECT_LT(glm::distance(seen[0][i], seen[1][i]), 0.02f) << "at " << points[i].x << ", " << points[i].y;
        }
    }
}

}  // namespace
