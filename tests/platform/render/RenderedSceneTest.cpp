#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include <stb/stb_image.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/render/CanvasPainter.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/gl/Renderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/shell/EngineSystems.h"
#include "support/OffscreenForTests.h"
#include "support/TempDirectory.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

// The six grade colours, red to orange.
constexpr std::array<glm::vec3, 6> kGrades = {{
    {0.9f, 0.15f, 0.15f},
    {0.2f, 0.75f, 0.25f},
    {1.0f, 0.45f, 0.75f},
    {0.95f, 0.95f, 0.95f},
    {0.2f, 0.4f, 0.95f},
    {1.0f, 0.55f, 0.1f},
}};
constexpr glm::vec4 kGround{0.55f, 0.5f, 0.45f, 1.0f};
constexpr glm::vec4 kLabelColour{1.0f, 0.85f, 0.1f, 1.0f};
constexpr const char* kLabel = "关卡 3";
const CanvasRect kLabelRect{{170, 820}, {200, 80}};
constexpr float kLabelSize = 56.0f;

glm::vec3 BoxPosition(int grade) {
    return {-2.75f + 1.1f * static_cast<float>(grade), 0.5f, 1.0f};
}
constexpr glm::vec3 kSoldierPosition{0.0f, 0.0f, 4.5f};

struct Label final : Component, ICanvasDrawable {
    void DrawCanvas(ICanvasPainter& painter) override {
        painter.DrawText(kLabelRect, kLabel,
                         {kLabelSize, kLabelColour, HorizontalAlign::Center, VerticalAlign::Middle});
    }
};

glm::vec3 Pixel(const Image& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

glm::vec3 Average(const Image& image, glm::vec2 at) {
    EXPECT_TRUE(at.x >= 1 && at.y >= 1 && at.x < image.width - 1 && at.y < image.height - 1)
        << "(" << at.x << ", " << at.y << ") is off the picture";
    at = glm::clamp(at, glm::vec2(1.0f), glm::vec2(image.width - 2, image.height - 2));
    glm::vec3 sum(0.0f);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            sum += Pixel(image, static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
        }
    }
    return sum / 9.0f;
}

// Lighting scales a colour, so compare hues: each colour over its brightest channel.
int NearestGrade(glm::vec3 colour) {
    const auto hue = [](glm::vec3 c) { return c / std::max({c.r, c.g, c.b, 1e-4f}); };
    int best = -1;
    float bestDistance = 1e9f;
    for (int i = 0; i < static_cast<int>(kGrades.size()); ++i) {
        const float d = glm::distance(hue(colour), hue(kGrades[i]));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

float Brightness(glm::vec3 c) {
    return (c.r + c.g + c.b) / 3.0f;
}

bool IsLabelInk(glm::vec3 c) {
    return glm::distance(c, glm::vec3(kLabelColour)) < 0.12f;
}

class RenderedScene : public TestSupport::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        AddEngineSystems(world);
        GameObject& cameraObject = world.CreateGameObject("camera");
        cameraObject.SetTag(Camera::kMainCameraTag);
        cameraObject.transform().SetPosition({0, 7, -10});
        cameraObject.transform().SetEulerAngles({30, 0, 0});
        camera = &cameraObject.AddComponent<Camera>();

        Place("ground", "Cube", {0, -0.25f, 6}, kGround).transform().SetLocalScale({14, 0.5f, 20});
        for (int i = 0; i < static_cast<int>(kGrades.size()); ++i) {
            Place("box", "Cube", BoxPosition(i), glm::vec4(kGrades[i], 1.0f));
        }
        GameObject& soldier = Place("soldier", "SoldierSword", kSoldierPosition, glm::vec4(kGrades[4], 1.0f));
        soldier.transform().SetEulerAngles({0, 180, 0});
        world.CreateGameObject("label").AddComponent<Label>();

        world.Frame(1.0 / 60.0);
        image = offscreen->Render(world);
    }

    GameObject& Place(const std::string& name, const std::string& mesh, glm::vec3 position, glm::vec4 colour) {
        GameObject& object = world.CreateGameObject(name);
        object.transform().SetPosition(position);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetColor(colour);
        return object;
    }

    glm::vec2 OnScreen(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

    World world;
    Camera* camera = nullptr;
    Image image;
};

TEST_F(RenderedScene, FillsTheScreenWithSkyAndScene) {
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    EXPECT_LT(glm::distance(Pixel(image, 2, 957), glm::vec3(Renderer::kSkyColour)), 0.01f) << "sky in the corner";
    std::set<uint32_t> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 100u);
    const auto& stats = offscreen->renderer().lastFrame();
    EXPECT_GE(stats.meshInstances, 8u);
    EXPECT_LE(stats.drawCalls, 8) << "batched: a few calls, not one per object";
}

TEST_F(RenderedScene, GradeBoxesShowTheirColoursWhereTheyStand) {
    for (int i = 0; i < static_cast<int>(kGrades.size()); ++i) {
        const glm::vec3 seen = Average(image, OnScreen(BoxPosition(i)));
        EXPECT_EQ(NearestGrade(seen), i) << "box " << i << " looks (" << seen.r << ", " << seen.g << ", " << seen.b
                                         << ")";
        EXPECT_GT(Brightness(seen), Brightness(kGrades[i]) * 0.5f) << "box " << i << " is lit";
    }
}

TEST_F(RenderedScene, TheSoldierWearsItsGradeColour) {
    const glm::vec3 chest = Average(image, OnScreen(kSoldierPosition + glm::vec3(0, 1.2f, 0)));
    EXPECT_EQ(NearestGrade(chest), 4);
    const glm::vec3 besideIt = Average(image, OnScreen(kSoldierPosition + glm::vec3(-1.2f, 1.2f, 0)));
    EXPECT_NE(NearestGrade(besideIt), 4) << "the figure is a figure, not a wall of colour";
}

TEST_F(RenderedScene, ShadowsDarkenTheGroundOnTheFarSideFromTheSun) {
    // The sun is up to the left and behind the camera: the last box's shadow falls to its right.
    const glm::vec3 box = BoxPosition(static_cast<int>(kGrades.size()) - 1);
    const glm::vec3 shaded = Average(image, OnScreen({box.x + 0.65f, 0.0f, box.z + 0.15f}));
    const glm::vec3 lit = Average(image, OnScreen({box.x, 0.0f, box.z - 0.8f}));
    EXPECT_LT(Brightness(shaded), Brightness(lit) * 0.85f);
    EXPECT_GT(Brightness(lit), Brightness(kGround) * 0.7f);
}

TEST_F(RenderedScene, TheLabelIsInkedGlyphByGlyphInsideItsRectangle) {
    const std::vector<TextLine> lines = FontAtlas::Baked().Layout(kLabel, kLabelSize);
    const float width = lines[0].width;
    const float left = kLabelRect.min.x + (kLabelRect.size.x - width) / 2;
    const auto inkIn = [&](float x0, float x1, float y0, float y1) {
        int ink = 0;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                ink += IsLabelInk(Pixel(image, x, y));
            }
        }
        return ink;
    };
    const float y0 = kLabelRect.min.y, y1 = kLabelRect.min.y + kLabelRect.size.y;
    ASSERT_EQ(lines[0].glyphs.size(), 3u);
    for (const GlyphQuad& glyph : lines[0].glyphs) {
        EXPECT_GT(inkIn(left + glyph.min.x + 4, left + glyph.max.x - 4, y0, y1), 40) << "glyph at " << glyph.min.x;
    }
    EXPECT_EQ(inkIn(0, kLabelRect.min.x - 10, y0, y1), 0);
    EXPECT_EQ(inkIn(kLabelRect.min.x + kLabelRect.size.x + 10, 540, y0, y1), 0);
}

TEST_F(RenderedScene, SavesAsAPngThatReadsBackTheSame) {
    TestSupport::TempDirectory dir;
    const std::string path = (dir.Path() / "scene.png").string();
    WritePng(image, path);
    int width = 0, height = 0, channels = 0;
    unsigned char* read = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), read));
    stbi_image_free(read);

    EXPECT_THROW(WritePng(image, (dir.Path() / "missing" / "scene.png").string()), std::runtime_error);
}

TEST_F(RenderedScene, RenderToPngMakesItsOwnContextAtTheAskedSize) {
    TestSupport::TempDirectory dir;
    const std::string path = (dir.Path() / "small.png").string();
    RenderToPng(world, path, 270, 480);
    int width = 0, height = 0, channels = 0;
    ASSERT_EQ(stbi_info(path.c_str(), &width, &height, &channels), 1);
    EXPECT_EQ(width, 270);
    EXPECT_EQ(height, 480);
}

}  // namespace
