#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "support/UiTestScene.h"

namespace {

using Engine::UI::Rect;
using Engine::UI::RectTransform;

constexpr float kTolerance = 1e-3f;

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, kTolerance) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, kTolerance) << what;
    EXPECT_NEAR(actual.size.x, expected.size.x, kTolerance) << what;
    EXPECT_NEAR(actual.size.y, expected.size.y, kTolerance) << what;
}

struct ScaleCase {
    int width, height;
    float match;
    float scale;
    glm::vec2 size;
};

TEST(Canvas, ScalesThePortraitReferenceToTheScreen) {
    const ScaleCase cases[] = {
        {540, 960, 0.0f, 0.5f, {1080.0f, 1920.0f}},          // same shape, half the pixels
        {1080, 2340, 0.0f, 1.0f, {1080.0f, 2340.0f}},        // a taller phone: width kept, more height
        {1080, 2340, 1.0f, 1.21875f, {886.154f, 1920.0f}},   // height kept
        {540, 1920, 0.5f, 0.707107f, {763.675f, 2715.29f}},  // blended in log space
    };
    for (const ScaleCase& c : cases) {
        TestSupport::UiScene scene;
        scene.input->SetScreenSize(c.width, c.height);
        scene.canvas->SetMatchWidthOrHeight(c.match);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(scene.canvas->scaleFactor(), c.scale, 1e-4f) << what;
        EXPECT_NEAR(scene.canvas->size().x, c.size.x, 0.01f) << what;
        EXPECT_NEAR(scene.canvas->size().y, c.size.y, 0.01f) << what;
    }
}

// The frame's layout keeps what it did while nothing it reads changed; each thing it reads, when
// changed, has the elements placed anew by the next frame's layout alone.
TEST(Canvas, TheFramesLayoutFollowsEachThingItReads) {
    TestSupport::UiScene scene;
    RectTransform& panel = scene.Element("Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f});
    RectTransform& badge = scene.Element("Badge", {1.0f, 1.0f}, {0.0f, 0.0f}, {20.0f, 20.0f}, &panel.gameObject());
    RectTransform& top = scene.Element("Top", {0.5f, 1.0f}, {0.0f, -60.0f}, {400.0f, 100.0f});
    struct Change {
        const char* what;
        std::function<void()> make;
        glm::vec2 badge;
        glm::vec2 top;
    };
    const Change changes[] = {
        {"nothing", [] {}, {200.0f, 100.0f}, {0.0f, 900.0f}},
        {"the parent's size",
         [&] {
             panel.SetSizeDelta({600.0f, 300.0f});
         },
         {300.0f, 150.0f},
         {0.0f, 900.0f}},
        {"the parent's pivot",
         [&] {
             panel.SetPivot({0.0f, 0.0f});
         },
         {600.0f, 300.0f},
         {0.0f, 900.0f}},
        {"the screen", [&] { scene.input->SetScreenSize(540, 1170); }, {600.0f, 300.0f}, {0.0f, 1110.0f}},
        {"the canvas's scaling", [&] { scene.canvas->SetMatchWidthOrHeight(1.0f); }, {600.0f, 300.0f}, {0.0f, 900.0f}},
        {"the parent's anchors",
         [&] {
             panel.SetAnchorMax({1.0f, 0.5f});
         },
         {1043.08f, 300.0f},
         {0.0f, 900.0f}},
    };
    for (const Change& change : changes) {
        change.make();
        scene.Frame();
        const glm::vec3 badgeAt = badge.transform().localPosition();
        const glm::vec3 topAt = top.transform().localPosition();
        EXPECT_NEAR(badgeAt.x, change.badge.x, 0.01f) << change.what;
        EXPECT_NEAR(badgeAt.y, change.badge.y, 0.01f) << change.what;
        EXPECT_NEAR(topAt.x, change.top.x, 0.01f) << change.what;
        EXPECT_NEAR(topAt.y, change.top.y, 0.01f) << change.what;
    }

    // Moved through its Transform, then its parent resized: the move is kept in the new place.
    badge.transform().SetLocalPosition(badge.transform().localPosition() + glm::vec3(-50.0f, 0.0f, 0.0f));
    scene.Frame();
    panel.SetSizeDelta({400.0f, 300.0f});
    scene.Frame();
    EXPECT_NEAR(badge.transform().localPosition().x, 1043.08f - 200.0f - 50.0f, 0.01f);
}

// The frame lays a canvas out again when something under it changed, however it changed, and
// not for changes elsewhere in the world: in a fight, objects come and go every frame.
TEST(Canvas, LaysOutAgainForChangesUnderItAndOnlyForThose) {
    TestSupport::UiScene scene;
    RectTransform& panel = scene.Element("Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f});
    RectTransform& badge = scene.Element("Badge", {1.0f, 1.0f}, {0.0f, 0.0f}, {20.0f, 20.0f}, &panel.gameObject());
    RectTransform& top = scene.Element("Top", {0.5f, 1.0f}, {0.0f, -60.0f}, {400.0f, 100.0f});
    Engine::GameObject& plain = scene.world.CreateGameObject("Plain", &panel.gameObject());
    Engine::GameObject& soldier = scene.world.CreateGameObject("Soldier");
    Engine::GameObject& squad = scene.world.CreateGameObject("Squad");
    scene.Frame();

    const struct {
        const char* what;
        std::function<void()> make;
    } elsewhere[] = {
        {"an object made", [&] { scene.world.CreateGameObject("Arrow", &squad).AddComponent<RectTransform>(); }},
        {"a component added", [&] { soldier.AddComponent<RectTransform>(); }},
        {"a component switched off", [&] { soldier.GetComponent<RectTransform>()->SetEnabled(false); }},
        {"an object moved to another parent", [&] { soldier.SetParent(&squad); }},
        {"an object destroyed", [&] { scene.world.DestroyImmediate(soldier); }},
    };
    for (const auto& change : elsewhere) {
        const std::uint64_t before = scene.canvas->layouts();
        change.make();
        scene.Frame();
        EXPECT_EQ(scene.canvas->layouts(), before) << change.what;
    }

    // Built away from the world, so that only joining the canvas tells of it.
    auto joining = std::make_unique<Engine::GameObject>("Joining");
    RectTransform& joiner = joining->AddComponent<RectTransform>();
    joiner.SetAnchorMin({0.0f, 0.0f});
    joiner.SetAnchorMax({0.0f, 0.0f});
    joiner.SetSizeDelta({10.0f, 10.0f});
    const struct {
        const char* what;
        std::function<void()> make;
        std::function<void()> check;
    } under[] = {
        {"an element joins", [&] { panel.gameObject().AddChild(std::move(joining)); },
         [&] { EXPECT_NEAR(joiner.transform().localPosition().x, -200.0f, 0.01f); }},
        {"an element moves to another parent", [&] { badge.gameObject().SetParent(&top.gameObject(), false); },
         [&] {
             EXPECT_NEAR(badge.transform().localPosition().x, 200.0f, 0.01f);
             EXPECT_NEAR(badge.transform().localPosition().y, 50.0f, 0.01f);
         }},
        {"a component added", [&] { plain.AddComponent<RectTransform>(); }, [] {}},
        {"a component switched off", [&] { plain.GetComponent<RectTransform>()->SetEnabled(false); }, [] {}},
        {"a component destroyed", [&] { scene.world.DestroyImmediate(*plain.GetComponent<RectTransform>()); }, [] {}},
        {"an element destroyed", [&] { scene.world.DestroyImmediate(plain); }, [] {}},
    };
    for (const auto& change : under) {
        const std::uint64_t before = scene.canvas->layouts();
        change.make();
        scene.Frame();
        EXPECT_EQ(scene.canvas->layouts(), before + 1) << change.what;
        change.check();
    }
}

// A change of one element re-lays out what derives from it, however deep: a stretched child
// follows its parent's new size, and the element anchored in that child follows it in turn;
// the element beside them keeps its place.
TEST(Canvas, AnElementsChangeReachesEveryElementDerivedFromIt) {
    TestSupport::UiScene scene;
    RectTransform& panel = scene.Element("Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f});
    RectTransform& strip = scene.Element("Strip", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, &panel.gameObject());
    strip.SetAnchorMax({1.0f, 1.0f});
    RectTransform& dot = scene.Element("Dot", {1.0f, 1.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}, &strip.gameObject());
    RectTransform& beside = scene.Element("Beside", {0.0f, 1.0f}, {100.0f, -100.0f}, {50.0f, 50.0f});
    scene.Frame();
    EXPECT_NEAR(dot.transform().localPosition().x, 200.0f, 0.01f);
    const struct {
        glm::vec2 size;
        glm::vec2 dot;
    } sizes[] = {{{600.0f, 300.0f}, {300.0f, 150.0f}}, {{100.0f, 80.0f}, {50.0f, 40.0f}}};
    for (const auto& c : sizes) {
        panel.SetSizeDelta(c.size);
        scene.Frame();
        EXPECT_NEAR(dot.transform().localPosition().x, c.dot.x, 0.01f) << c.size.x;
        EXPECT_NEAR(dot.transform().localPosition().y, c.dot.y, 0.01f) << c.size.x;
        EXPECT_NEAR(beside.transform().localPosition().x, -540.0f + 100.0f, 0.01f);
        EXPECT_NEAR(beside.transform().localPosition().y, 960.0f - 100.0f, 0.01f);
    }
}

// On the 540x960 screen the canvas is 1080x1920 units from (-540, -960) to (540, 960), half a
// pixel per unit.
TEST(RectTransform, AnchorsPivotPositionAndSizePlaceTheElementOnScreen) {
    TestSupport::UiScene scene;
    RectTransform& bottom = scene.Element("Bottom", {0.5f, 0.0f}, {0.0f, 150.0f}, {400.0f, 200.0f});
    RectTransform& stretched = scene.Element("Stretched", {0.0f, 0.0f}, {0.0f, 0.0f}, {-40.0f, -40.0f});
    stretched.SetAnchorMax({1.0f, 1.0f});
    RectTransform& corner = scene.Element("Corner", {0.0f, 1.0f}, {20.0f, -20.0f}, {300.0f, 100.0f});
    corner.SetPivot({0.0f, 1.0f});
    RectTransform& nested = scene.Element("Badge", {1.0f, 0.5f}, {10.0f, 0.0f}, {50.0f, 50.0f}, &bottom.gameObject());
    nested.SetPivot({0.0f, 0.5f});

    ExpectRect(bottom.ScreenRect(), {{170.0f, 25.0f}, {200.0f, 100.0f}}, "bottom centre");
    ExpectRect(stretched.ScreenRect(), {{10.0f, 10.0f}, {520.0f, 940.0f}}, "stretched with margins");
    EXPECT_EQ(stretched.size(), glm::vec2(1040.0f, 1880.0f));
    ExpectRect(corner.ScreenRect(), {{10.0f, 900.0f}, {150.0f, 50.0f}}, "top-left corner, pivot top-left");
    ExpectRect(nested.ScreenRect(), {{375.0f, 62.5f}, {25.0f, 25.0f}}, "right of its parent");
    EXPECT_EQ(bottom.rect().min, glm::vec2(-200.0f, -100.0f));
    EXPECT_NEAR(bottom.transform().localPosition().y, -810.0f, kTolerance) << "the layout writes the Transform";
}

TEST(RectTransform, ElementsFollowTheirAnchorsWhenTheScreenChanges) {
    TestSupport::UiScene scene;
    RectTransform& top = scene.Element("Top", {0.5f, 1.0f}, {0.0f, -60.0f}, {400.0f, 100.0f});
    RectTransform& bottom = scene.Element("Bottom", {0.5f, 0.0f}, {0.0f, 150.0f}, {400.0f, 200.0f});
    scene.Frame();
    scene.input->SetScreenSize(540, 1170);  // a taller phone of the same width
    scene.Frame();
    ExpectRect(top.ScreenRect(), {{170.0f, 1170.0f - 30.0f - 25.0f}, {200.0f, 50.0f}}, "still 30 px below the top");
    ExpectRect(bottom.ScreenRect(), {{170.0f, 25.0f}, {200.0f, 100.0f}}, "still 25 px above the bottom");
    EXPECT_EQ(top.anchoredPosition(), glm::vec2(0.0f, -60.0f));
}

TEST(RectTransform, AMoveThroughTheTransformBecomesTheAnchoredPosition) {
    TestSupport::UiScene scene;
    RectTransform& hand = scene.Element("Hand", {0.5f, 0.0f}, {0.0f, 150.0f}, {400.0f, 200.0f});
    const glm::vec3 start = hand.transform().position();
    hand.transform().SetPosition(start + glm::vec3(100.0f, 20.0f, 0.0f));
    EXPECT_NEAR(hand.anchoredPosition().x, 100.0f, kTolerance);
    EXPECT_NEAR(hand.anchoredPosition().y, 170.0f, kTolerance);
    scene.Frame();
    ExpectRect(hand.ScreenRect(), {{220.0f, 35.0f}, {200.0f, 100.0f}}, "drawn where it was moved");

    hand.SetSize({200.0f, 200.0f});
    EXPECT_NEAR(hand.anchoredPosition().x, 100.0f, kTolerance) << "a later change keeps the move";
    hand.transform().SetPosition(start);
    scene.Frame();
    EXPECT_NEAR(hand.anchoredPosition().x, 0.0f, kTolerance) << "and putting it back is taken over too";
    EXPECT_NEAR(hand.anchoredPosition().y, 150.0f, kTolerance);
}

TEST(RectTransform, SizeKeepsTheAnchorsAndScaleGrowsTheDrawnRectangleAroundThePivot) {
    TestSupport::UiScene scene;
    RectTransform& stretched = scene.Element("Stretched", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    stretched.SetAnchorMax({1.0f, 0.5f});
    stretched.SetSize({1000.0f, 100.0f});
    EXPECT_EQ(stretched.size(), glm::vec2(1000.0f, 100.0f));
    EXPECT_EQ(stretched.sizeDelta(), glm::vec2(-80.0f, -860.0f));
    EXPECT_EQ(stretched.anchorMax(), glm::vec2(1.0f, 0.5f));

    RectTransform& button = scene.Element("Button", {0.5f, 0.0f}, {0.0f, 150.0f}, {400.0f, 200.0f});
    button.transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    ExpectRect(button.ScreenRect(), {{120.0f, 0.0f}, {300.0f, 150.0f}}, "scaled about its centre");
    scene.canvasObject->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    ExpectRect(button.ScreenRect(), {{120.0f, 0.0f}, {300.0f, 150.0f}}, "the canvas object's own scale does not count");
}

}  // namespace
