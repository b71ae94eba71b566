// Pictures of level 1 at five moments, each saved by the real executable (`--screenshot`) playing
// a script of tests/e2e/screens/ on a fresh save, and checked where the screen layouts and the
// fixed arena view put things. The colours looked for are read from the shipped content.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <stb/stb_image.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <nlohmann/json.hpp>

#include "arena/BattleArenaController.h"
#include "arena/Cell.h"
#include "level/ArenaView.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/VirtualDisplay.h"
#include "platform/scene/FigureDress.h"
#include "platform/scene/InputState.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "support/RunSquad.h"
#include "support/ShippedLevel.h"
#include "support/TempDirectory.h"
#include "support/UiTestSupport.h"
#include "ui/ScreenLayouts.h"

namespace {

using Engine::Render::Image;
using Engine::UI::Rect;
using Match = std::function<bool(glm::vec3)>;

constexpr glm::ivec2 kScreen{Engine::InputState::kDefaultScreenWidth, Engine::InputState::kDefaultScreenHeight};

glm::vec3 Pixel(const Image& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

// The pixels of `rect` (screen pixels from the bottom-left, clipped to the picture) that match.
struct Tally {
    int matching = 0;
    int all = 0;
    float share() const { return all > 0 ? static_cast<float>(matching) / static_cast<float>(all) : 0.0f; }
};

Tally Count(const Image& image, const Rect& rect, const Match& match) {
    const int x0 = std::max(0, static_cast<int>(rect.min.x));
    const int y0 = std::max(0, static_cast<int>(rect.min.y));
    const int x1 = std::min(image.width, static_cast<int>(rect.max().x));
    const int y1 = std::min(image.height, static_cast<int>(rect.max().y));
    Tally tally;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            tally.matching += match(Pixel(image, x, y)) ? 1 : 0;
            ++tally.all;
        }
    }
    return tally;
}

// A lit surface of this material colour. Lighting scales a colour, so hues are compared (each
// colour over its brightest channel), on pixels not lost in shadow. Close enough to tell a green
// soldier from a green health bar; blended effects need a wider `tolerance`.
Match Shade(glm::vec3 material, float tolerance = 0.1f) {
    const auto hue = [](glm::vec3 c) { return c / std::max({c.r, c.g, c.b, 1e-4f}); };
    return [material, hue, tolerance](glm::vec3 c) {
        return std::max({c.r, c.g, c.b}) > 0.2f && glm::distance(hue(c), hue(material)) < tolerance;
    };
}

// A colour drawn as it is: user-interface ink, or a dark surface that light hardly changes.
Match Flat(glm::vec3 colour) {
    return [colour](glm::vec3 c) { return glm::distance(c, colour) < 0.08f; };
}

// The ink of a white label.
bool Light(glm::vec3 c) {
    return std::min({c.r, c.g, c.b}) > 0.85f;
}

// A dark panel, whatever shows through it.
bool Dark(glm::vec3 c) {
    return std::max({c.r, c.g, c.b}) < 0.4f;
}

// Several distinct colours (counted at 4 bits a channel), none covering most of the picture.
void ExpectNotBlank(const Image& image) {
    std::map<uint32_t, int> colours;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        ++colours[(image.rgba[i] >> 4) << 8 | (image.rgba[i + 1] >> 4) << 4 | (image.rgba[i + 2] >> 4)];
    }
    int most = 0;
    for (const auto& [colour, count] : colours) {
        most = std::max(most, count);
    }
    EXPECT_GE(colours.size(), 60u) << "distinct colours";
    EXPECT_LT(most, image.width * image.height * 3 / 4) << "one colour covers most of the picture";
}

// --- What the shipped content paints, and where.

// The colour of a template's part ("" for the root): its particle effect's, else its mesh's.
glm::vec3 PartColour(std::string_view objectTemplate, std::string_view part = "") {
    auto& loader = LevelTest::ShippedContent();
    const auto object = loader.Build(loader.LoadTemplate(objectTemplate));
    const Engine::Transform* found = part.empty() ? &object->transform() : object->transform().Find(part);
    const auto* effect = found != nullptr ? found->gameObject().GetComponent<Engine::ParticleEffect>() : nullptr;
    const auto* mesh = found != nullptr ? found->gameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
    if (effect != nullptr) {
        return glm::vec3(effect->color());
    }
    if (mesh != nullptr) {
        return glm::vec3(mesh->color());
    }
    ADD_FAILURE() << objectTemplate << " has no coloured part " << part;
    return glm::vec3(-1.0f);
}

// The colour of the pips a soldier template shows over its head, one per grade.
glm::vec3 PipColour(std::string_view objectTemplate) {
    auto& loader = LevelTest::ShippedContent();
    const auto object = loader.Build(loader.LoadTemplate(objectTemplate));
    const auto* dress = object->GetComponent<Engine::FigureDress>();
    if (dress == nullptr) {
        ADD_FAILURE() << objectTemplate << " is not dressed";
        return glm::vec3(-1.0f);
    }
    return glm::vec3(dress->pipColor());
}

// Level 1's arena cells in the world, each side in the arena's list order (the dump's order).
struct ArenaCells {
    std::vector<glm::vec3> player;
    std::vector<glm::vec3> enemy;
    float fieldOfView = Core::Level::ArenaView::FieldOfView;  // the settled view's on the pictures' screen
};

ArenaCells Level1Cells() {
    auto& loader = LevelTest::ShippedContent();
    const auto level = loader.Build(loader.LoadTemplate("levels/Level1"));
    const auto* arena = level->GetComponentInChildren<Core::Gameplay::BattleArenaController>(true);
    ArenaCells cells;
    if (arena == nullptr) {
        ADD_FAILURE() << "level 1 has no arena";
        return cells;
    }
    for (const auto& cell : arena->PlayerCellPosition()) {
        cells.player.push_back(cell->transform().position());
    }
    for (const auto& cell : arena->EnemyCellPositiop()) {
        cells.enemy.push_back(cell->transform().position());
    }
    cells.fieldOfView = Core::Level::ArenaView::FramedFieldOfView(Core::Level::ArenaView::FramePoints(*arena),
                                                                  static_cast<float>(kScreen.x) / kScreen.y);
    return cells;
}

// The screen box that a box of the world spans, seen from the settled arena view.
Rect ArenaBox(glm::vec3 low, glm::vec3 high) {
    static const float fieldOfView = Level1Cells().fieldOfView;
    glm::vec2 min(1e9f);
    glm::vec2 max(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 at(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
        const glm::vec2 p = glm::vec2(Core::Level::ArenaView::ViewportPoint(
                                at, fieldOfView, static_cast<float>(kScreen.x) / kScreen.y)) *
                            glm::vec2(kScreen);
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return {min, max - min};
}

// Soldiers stand 0.9 tall on their cell's centre, facing the camera.
Rect Chest(glm::vec3 cell) {
    return ArenaBox(cell + glm::vec3(-0.08f, 0.45f, 0.0f), cell + glm::vec3(0.08f, 0.6f, 0.0f));
}
// Just over the head of a soldier in its cell, where its grade's pips hang.
Rect OverHead(glm::vec3 cell) {
    return ArenaBox(cell + glm::vec3(-0.4f, 0.93f, 0.0f), cell + glm::vec3(0.4f, 1.1f, 0.0f));
}
// The middle of a cell's tile, which its soldier's legs cover.
Rect TileMiddle(glm::vec3 cell) {
    return ArenaBox(cell - glm::vec3(0.1f, 0.0f, 0.1f), cell + glm::vec3(0.1f, 0.0f, 0.1f));
}
// A cell up to halfway to its neighbours, where its outline ring lies.
Rect CellArea(glm::vec3 cell) {
    return ArenaBox(cell - glm::vec3(0.45f, 0.0f, 0.45f), cell + glm::vec3(0.45f, 0.0f, 0.45f));
}

// One element of a screen layout, laid out on a screen of the pictures' size.
struct LaidOut {
    Rect rect;
    glm::vec3 colour{0.0f};  // its image's or label's colour
};

LaidOut Layout(std::string_view layout, std::string_view element) {
    UiTest::UiWorld ui;
    ui.input->SetScreenSize(kScreen.x, kScreen.y);
    Engine::Transform* found = ui.Screen(layout).transform().Find(element);
    if (found == nullptr) {
        ADD_FAILURE() << layout << " has no " << element;
        return {};
    }
    const auto* graphic = found->gameObject().GetComponent<Engine::UI::Graphic>();
    return {found->gameObject().GetComponent<Engine::UI::RectTransform>()->ScreenRect(),
            graphic != nullptr ? glm::vec3(graphic->color()) : glm::vec3(0.0f)};
}

// --- Running the game.

using TestSupport::SquadRun;

// In a sanitizer build the leak checker stays on: the GL driver's own allocations are the
// driver's, and any of the game's would fail the run.
SquadRun Squad(const std::string& arguments) {
    return TestSupport::RunSquad(arguments);
}

class GameScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        // Started here, the display is inherited by the run through DISPLAY.
        const std::string noDisplay = Engine::Render::VirtualDisplay::Ensure();
        if (!noDisplay.empty()) {
            GTEST_SKIP() << noDisplay;
        }
    }

    // Plays tests/e2e/screens/NAME.txt on a screen of `screen` pixels and reads back the picture
    // of its last frame.
    void Shoot(const std::string& name, glm::ivec2 screen = kScreen) {
        const std::filesystem::path png = data.Path() / (name + ".png");
        const std::string size =
            screen == kScreen ? "" : " --screen " + std::to_string(screen.x) + "x" + std::to_string(screen.y);
        const SquadRun run =
            Squad("--headless --log-level error --script " SQUAD_SOURCE_DIR "/tests/e2e/screens/" + name +
                  ".txt --data-dir " + data.Path().string() + " --screenshot " + png.string() + size);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        output = run.output;
        int width = 0;
        int height = 0;
        int channels = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr) << "no picture at " << png << ": " << stbi_failure_reason();
        picture.width = width;
        picture.height = height;
        picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
        stbi_image_free(pixels);
        ASSERT_EQ(glm::ivec2(width, height), screen);
    }

    TestSupport::TempDirectory data;
    Image picture;
    std::string output;  // what the run printed: the script's dump lines among the rest
};

// A white label: enough ink for its text, and the rest of its box not ink.
void ExpectLabelInked(const Image& image, std::string_view layout, std::string_view element, int ink) {
    const Tally tally = Count(image, Layout(layout, element).rect, Light);
    EXPECT_GE(tally.matching, ink) << layout << " " << element;
    EXPECT_LT(tally.share(), 0.5f) << layout << " " << element << " is a white block, not a text";
}

TEST_F(GameScreenshot, TheLobbyShowsTheSquadsSoldierUnderTheLevelLabel) {
    ASSERT_NO_FATAL_FAILURE(Shoot("lobby"));
    ExpectNotBlank(picture);
    // The one red soldier of a new player stands in the lower middle, close to the camera.
    const Rect squad{glm::vec2(kScreen) * glm::vec2(0.35f, 0.3f), glm::vec2(kScreen) * glm::vec2(0.3f, 0.25f)};
    EXPECT_GT(Count(picture, squad, Shade(PartColour("soldiers/PlayerRed"))).share(), 0.25f);
    ExpectLabelInked(picture, Core::UI::kLobbyScreenLayout, "TopBar/Level", 150);       // 关卡 1
    ExpectLabelInked(picture, Core::UI::kLobbyScreenLayout, "TopBar/Coins/Value", 60);  // 100
    ExpectLabelInked(picture, Core::UI::kLobbyScreenLayout, "Hint/TapToPlay", 300);     // 点击开始
}

// The checks below measure the default portrait screen; another is pictured at its own size.
TEST_F(GameScreenshot, ATallPhonesScreenIsPicturedAtItsOwnSize) {
    ASSERT_NO_FATAL_FAILURE(Shoot("lobby", {360, 840}));
    ExpectNotBlank(picture);
}

TEST_F(GameScreenshot, TheRunnerPhaseShowsTheGrownSquadUnderTheGameplayTopBar) {
    ASSERT_NO_FATAL_FAILURE(Shoot("runner"));
    ExpectNotBlank(picture);
    // The squad of five on the platform in the lower half: more red than one soldier covers.
    const Rect squad{glm::vec2(kScreen) * glm::vec2(0.3f, 0.25f), glm::vec2(kScreen) * glm::vec2(0.4f, 0.25f)};
    EXPECT_GT(Count(picture, squad, Shade(PartColour("soldiers/PlayerRed"))).matching, 8000);
    ExpectLabelInked(picture, Core::UI::kGameplayScreenLayout, "TopBar/LevelGroup/Text", 150);  // 关卡 1
    ExpectLabelInked(picture, Core::UI::kGameplayScreenLayout, "TopBar/Coins/Value", 60);       // 100
    // The level's panel is drawn, and apart from the coins' panel.
    const LaidOut level = Layout(Core::UI::kGameplayScreenLayout, "TopBar/LevelGroup");
    const LaidOut coins = Layout(Core::UI::kGameplayScreenLayout, "TopBar/Coins");
    EXPECT_GT(Count(picture, level.rect, Dark).share(), 0.6f) << "its dark panel";
    EXPECT_LT(coins.rect.max().x, level.rect.min.x);
    // A few seconds into the ride, the progress bar is filled part of the way.
    const LaidOut progress = Layout(Core::UI::kGameplayScreenLayout, "TopBar/Progress/Fill");
    const float filled = Count(picture, progress.rect, Flat(progress.colour)).share();
    EXPECT_GT(filled, 0.1f) << "the progress so far";
    EXPECT_LT(filled, 0.5f) << "the arena still ahead";
}

// Level 1 after the tutorial's added soldier: cells 0 to 9 red, every one outlined; the enemy
// squad red, red, green, red in its front row.
TEST_F(GameScreenshot, TheArenaShowsEachCellsGradeAndOutlinesTheMergeCandidates) {
    ASSERT_NO_FATAL_FAILURE(Shoot("arena"));
    ExpectNotBlank(picture);
    const ArenaCells cells = Level1Cells();
    ASSERT_EQ(cells.player.size(), 15u);
    ASSERT_EQ(cells.enemy.size(), 10u);
    const Match red = Shade(PartColour("soldiers/PlayerRed"));
    const Match green = Shade(PartColour("soldiers/PlayerGreen"));
    const Match outline = Shade(PartColour("arena/Cell", "Outline"), 0.2f);
    const Match playerTile = Shade(PartColour("arena/Cell", "Tile"));
    const Match enemyTile = Shade(PartColour("arena/EnemyCell", "Tile"));
    const Match anySoldier = [&](glm::vec3 c) { return red(c) || green(c); };

    // Who stands where, in the dump's cell order.
    struct Stands {
        std::string cell;
        glm::vec3 at;
        const Match* grade;
    };
    std::vector<Stands> soldiers;
    for (std::size_t i = 0; i < 10; ++i) {
        soldiers.push_back({"player cell " + std::to_string(i), cells.player[i], &red});
    }
    const std::array<const Match*, 4> enemySquad = {&red, &red, &green, &red};
    for (std::size_t i = 0; i < enemySquad.size(); ++i) {
        soldiers.push_back({"enemy cell " + std::to_string(i), cells.enemy[i], enemySquad[i]});
    }
    for (const Stands& soldier : soldiers) {
        // Most of the chest: the tutorial's hand may cover a little, and the team's yoke, small in
        // the view that frames the whole arena, takes its edge.
        EXPECT_GT(Count(picture, Chest(soldier.at), *soldier.grade).share(), 0.55f) << soldier.cell;
    }
    // Empty cells whose tiles nothing stands in front of show their bare tile.
    for (std::size_t i = 10; i < 15; ++i) {
        SCOPED_TRACE("player cell " + std::to_string(i));
        EXPECT_GT(Count(picture, TileMiddle(cells.player[i]), playerTile).share(), 0.9f);
        EXPECT_EQ(Count(picture, Chest(cells.player[i]), anySoldier).matching, 0);
    }
    EXPECT_GT(Count(picture, TileMiddle(cells.enemy[4]), enemyTile).share(), 0.9f) << "enemy cell 4";

    // Beside its colour, each grade shows as many pips as its number: the green one two, the
    // red ones one each (the enemy's front row, which no hint covers).
    const Match pip = Shade(PipColour("soldiers/EnemyRed"), 0.15f);
    const int greenPips = Count(picture, OverHead(cells.enemy[2]), pip).matching;
    for (std::size_t i : {0u, 1u, 3u}) {
        SCOPED_TRACE("enemy cell " + std::to_string(i));
        const int redPips = Count(picture, OverHead(cells.enemy[i]), pip).matching;
        EXPECT_GT(redPips, 20);
        EXPECT_GT(greenPips, redPips * 7 / 5) << "two pips, not one";
        EXPECT_LT(greenPips, redPips * 3) << "two pips, not three";
    }

    // All ten red soldiers are merge candidates, so each cell is ringed; the empty ones are not.
    for (std::size_t i = 0; i < 15; ++i) {
        SCOPED_TRACE("player cell " + std::to_string(i));
        const int ring = Count(picture, CellArea(cells.player[i]), outline).matching;
        if (i < 10) {
            EXPECT_GT(ring, 500);
        } else {
            EXPECT_LT(ring, 20);
        }
    }
}

// Just after the fight starts (cell 0 merged onto cell 1, green): both squads have left their
// cells and meet between them, under health bars, each side on its own team's bases and bars.
TEST_F(GameScreenshot, TheFightShowsBothSquadsBetweenTheCellsUnderHealthBars) {
    ASSERT_NO_FATAL_FAILURE(Shoot("fight"));
    ExpectNotBlank(picture);
    const ArenaCells cells = Level1Cells();
    ASSERT_EQ(cells.player.size(), 15u);
    const Match red = Shade(PartColour("soldiers/PlayerRed"));
    const Match green = Shade(PartColour("soldiers/PlayerGreen"));
    const glm::vec3 hpBack = PartColour("soldiers/PlayerRed", "HpPanel/Bar");

    const Rect field =
        ArenaBox(cells.player[0] - glm::vec3(0.45f, 0.0f, 0.0f), cells.enemy[9] + glm::vec3(0.45f, 1.5f, 0.0f));
    EXPECT_GT(Count(picture, field, red).matching, 5000) << "red fighters";
    // Two figures, seen smaller in the view that frames the whole arena than at the authored 60°.
    EXPECT_GT(Count(picture, field, green).matching, 300) << "the merged green one and the enemy's";
    EXPECT_GT(Count(picture, field, Flat(hpBack)).matching, 300) << "the health bars' backs";
    EXPECT_GT(Count(picture, field, Shade(PartColour("soldiers/PlayerRed", "HpPanel/Bar/Fill"))).matching, 500)
        << "the player's health left";
    EXPECT_GT(Count(picture, field, Shade(PartColour("soldiers/EnemyRed", "HpPanel/Bar/Fill"), 0.08f)).matching, 200)
        << "the enemy's health left, in its own colour";
    EXPECT_GT(Count(picture, field, Shade(PartColour("soldiers/PlayerRed", "TeamBase"))).matching, 1500)
        << "the player's bases";
    EXPECT_GT(Count(picture, field, Shade(PartColour("soldiers/EnemyRed", "TeamBase"), 0.08f)).matching, 300)
        << "the enemy's bases";
    for (std::size_t i = 5; i < 15; ++i) {
        EXPECT_EQ(Count(picture, Chest(cells.player[i]), red).matching, 0) << "player cell " << i << " is left";
    }
}

TEST_F(GameScreenshot, TheWinScreenShowsTheCompletedLevelAndItsReward) {
    ASSERT_NO_FATAL_FAILURE(Shoot("win"));
    ExpectNotBlank(picture);
    const LaidOut title = Layout(Core::UI::kWinScreenLayout, "Panel/Title");  // 关卡 1 完成, in yellow
    const Tally titleInk = Count(picture, title.rect, Flat(title.colour));
    EXPECT_GE(titleInk.matching, 400);
    EXPECT_LT(titleInk.share(), 0.5f);
    ExpectLabelInked(picture, Core::UI::kWinScreenLayout, "Panel/Reward/Value", 300);  // +300
    ExpectLabelInked(picture, Core::UI::kWinScreenLayout, "TopBar/Coins/Value", 60);   // 300
    const LaidOut next = Layout(Core::UI::kWinScreenLayout, "Panel/NextLevelButton");
    EXPECT_GT(Count(picture, next.rect, Flat(next.colour)).share(), 0.6f) << "the green button";
    ExpectLabelInked(picture, Core::UI::kWinScreenLayout, "Panel/NextLevelButton/Label", 300);  // 下一关
}

// --- Telling the sides apart.

// How a picture looks to an eye without one kind of cone (Machado, Oliveira and Fernandes 2009,
// full severity, on linear RGB), or without colour at all.
struct Vision {
    const char* name;
    glm::mat3 simulation;  // column-major, as glm keeps it
};

glm::mat3 Rows(glm::vec3 r0, glm::vec3 r1, glm::vec3 r2) {
    return glm::transpose(glm::mat3(r0, r1, r2));
}

const std::vector<Vision>& Visions() {
    static const std::vector<Vision> visions = {
        {"normal", glm::mat3(1.0f)},
        {"protanopia", Rows({0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                            {-0.003882f, -0.048116f, 1.051998f})},
        {"deuteranopia", Rows({0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                              {-0.011820f, 0.042940f, 0.968881f})},
        {"tritanopia", Rows({1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                            {0.004733f, 0.691367f, 0.303900f})},
        {"achromatopsia", Rows({0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f})},
    };
    return visions;
}

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// CIELAB (D65) of an sRGB colour as `vision` sees it.
glm::vec3 SeenLab(glm::vec3 srgb, const Vision& vision) {
    const glm::vec3 linear =
        glm::clamp(vision.simulation * glm::vec3(ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)), 0.0f, 1.0f);
    const glm::vec3 xyz = Rows({0.4124f, 0.3576f, 0.1805f}, {0.2126f, 0.7152f, 0.0722f}, {0.0193f, 0.1192f, 0.9505f}) *
                          linear / glm::vec3(0.9505f, 1.0f, 1.089f);
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(xyz.y) - 16.0f, 500.0f * (f(xyz.x) - f(xyz.y)), 200.0f * (f(xyz.y) - f(xyz.z))};
}

// The trim a soldier template wears: its team's colour on the figure.
glm::vec3 TrimColour(std::string_view objectTemplate) {
    auto& loader = LevelTest::ShippedContent();
    const auto object = loader.Build(loader.LoadTemplate(objectTemplate));
    const auto* dress = object->GetComponent<Engine::FigureDress>();
    if (dress == nullptr || dress->trim().a == 0.0f) {
        ADD_FAILURE() << objectTemplate << " wears no trim";
        return glm::vec3(-1.0f);
    }
    return glm::vec3(dress->trim());
}

// The last JSON line the run printed (the script's closing `dump`).
nlohmann::json LastDump(const std::string& output) {
    std::istringstream lines(output);
    nlohmann::json dump;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() == '{') {
            dump = nlohmann::json::parse(line, nullptr, false);
        }
    }
    return dump;
}

// Where a standing fighter's shoulders and head show: what stays in sight over a crowd.
Rect Shoulders(glm::vec3 spot) {
    return ArenaBox(spot + glm::vec3(-0.2f, 0.66f, 0.0f), spot + glm::vec3(0.2f, 1.0f, 0.0f));
}

bool Inside(const Rect& rect, glm::vec2 p) {
    return p.x >= rect.min.x && p.y >= rect.min.y && p.x < rect.max().x && p.y < rect.max().y;
}

// Each side's fighters seen in the crowd, as the pixels of their shoulders that no fighter of
// the other side's shoulders overlap.
struct SideSight {
    std::vector<std::vector<glm::vec3>> fighters;  // sRGB pixels, one list per fighter in sight
    int hidden = 0;                                // fighters too covered to judge
};

std::array<SideSight, 2> SidesInSight(const Image& image, const std::array<std::vector<glm::vec3>, 2>& spots) {
    std::array<std::vector<Rect>, 2> boxes;
    for (int side = 0; side < 2; ++side) {
        for (const glm::vec3& spot : spots[side]) {
            boxes[side].push_back(Shoulders(spot));
        }
    }
    std::array<SideSight, 2> sides;
    for (int side = 0; side < 2; ++side) {
        for (const Rect& box : boxes[side]) {
            std::vector<glm::vec3> pixels;
            for (int y = std::max(0, static_cast<int>(box.min.y));
                 y < std::min(image.height, static_cast<int>(box.max().y)); ++y) {
                for (int x = std::max(0, static_cast<int>(box.min.x));
                     x < std::min(image.width, static_cast<int>(box.max().x)); ++x) {
                    const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    const auto& others = boxes[1 - side];
                    if (std::none_of(others.begin(), others.end(), [&](const Rect& o) { return Inside(o, p); })) {
                        pixels.push_back(Pixel(image, x, y));
                    }
                }
            }
            if (pixels.size() >= 40) {
                sides[side].fighters.push_back(std::move(pixels));
            } else {
                ++sides[side].hidden;
            }
        }
    }
    return sides;
}

glm::vec3 MeanLab(const std::vector<glm::vec3>& pixels, const Vision& vision) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : pixels) {
        sum += SeenLab(p, vision);
    }
    return pixels.empty() ? sum : sum / static_cast<float>(pixels.size());
}

// In the crowd of the fight, with most bases hidden under the fighters, each side still shows its
// own colour on its figures, to every eye: the player's light team colour against the enemy's
// dark one, measured between the two sides' pixels in the picture.
TEST_F(GameScreenshot, TheFightTellsTheSidesApartByTheFiguresThemselvesForEveryEye) {
    ASSERT_NO_FATAL_FAILURE(Shoot("fight"));
    const nlohmann::json dump = LastDump(output);
    ASSERT_TRUE(dump.is_object()) << output;
    std::array<std::vector<glm::vec3>, 2> spots;
    for (int side = 0; side < 2; ++side) {
        for (const auto& at : dump["fighterSpots"][side == 0 ? "player" : "enemy"]) {
            spots[side].emplace_back(at[0].get<float>(), at[1].get<float>(), at[2].get<float>());
        }
    }
    ASSERT_GE(spots[0].size(), 4u);
    ASSERT_GE(spots[1].size(), 4u);
    const std::array<SideSight, 2> sides = SidesInSight(picture, spots);
    for (int side = 0; side < 2; ++side) {
        EXPECT_GE(sides[side].fighters.size(), (spots[side].size() + 1) / 2) << "side " << side << ": most in sight";
    }

    const glm::vec3 playerTeam = TrimColour("soldiers/PlayerRed");
    const glm::vec3 enemyTeam = TrimColour("soldiers/EnemyRed");
    for (const Vision& vision : Visions()) {
        SCOPED_TRACE(vision.name);
        // The team colours themselves stay far apart, in lightness above all, which no eye loses.
        EXPECT_GT(glm::distance(SeenLab(playerTeam, vision), SeenLab(enemyTeam, vision)), 40.0f);

        // Each side's pixels together, and the distance between the two.
        std::array<glm::vec3, 2> sideMean{};
        for (int side = 0; side < 2; ++side) {
            std::vector<glm::vec3> all;
            for (const auto& fighter : sides[side].fighters) {
                all.insert(all.end(), fighter.begin(), fighter.end());
            }
            sideMean[side] = MeanLab(all, vision);
        }
        const float between = glm::distance(sideMean[0], sideMean[1]);
        // Averaged over the grades they share, shoulders, heads and what shows between them.
        EXPECT_GT(between, 10.0f) << "the two sides' shoulders look alike";

        // And fighter by fighter: each looks more like its own side than like the other.
        int told = 0;
        int all = 0;
        for (int side = 0; side < 2; ++side) {
            for (const auto& fighter : sides[side].fighters) {
                const glm::vec3 mean = MeanLab(fighter, vision);
                told += glm::distance(mean, sideMean[side]) < glm::distance(mean, sideMean[1 - side]) ? 1 : 0;
                ++all;
            }
        }
        EXPECT_GE(told * 10, all * 9) << told << " of " << all << " fighters look like their own side; apart by "
                                      << between;
    }
}

}  // namespace
