#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "FlowScene.h"
#include "arena/BattleArenaController.h"
#include "arena/Cell.h"
#include "combat/CanvasInfoPanel.h"
#include "combat/EnemyLeader.h"
#include "level/ArenaView.h"
#include "level/CameraFollow.h"
#include "level/LevelMap.h"
#include "level/TrigerObgject.h"
#include "level/unit/SolderController.h"
#include "platform/render/GameViewport.h"
#include "platform/scene/Camera.h"
#include "platform/scene/InputState.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Engine::UI::Rect;

struct Screen {
    glm::ivec2 size;
    const char* what;
};

// Every shape the game is drawn in: a desktop window wider than 9:16 shows the game's 9:16
// rectangle, phones run from 9:16 to tall 9:21.
const std::vector<Screen> kScreens = {
    {Engine::LetterboxViewport({1920, 1080}).size, "1920x1080 desktop window"},
    {Engine::LetterboxViewport({1280, 720}).size, "1280x720 desktop window"},
    {{540, 960}, "9:16 phone"},
    {{360, 640}, "small 9:16 phone"},
    {{390, 844}, "9:19.5 phone"},
    {{360, 840}, "9:21 phone"},
    {{1080, 2520}, "9:21 phone, device pixels"},
};

// The gameplay screen's parts drawn over the arena.
const std::vector<std::string> kTopParts = {"TopBar/Coins", "TopBar/LevelGroup", "TopBar/Progress", "StrengthBar"};
const std::vector<std::string> kBottomParts = {"BottomBar/FightButton", "BottomBar/AddSoldierButton"};

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

class ArenaOverHud : public FlowTest::FlowScene {
protected:
    // The boss level's arena as the player first sees it: the squad has reached the battle
    // trigger and the camera has settled over the arena, with FIGHT on offer.
    void EnterArena(int level) {
        store.SetInt("LevelProgression", level);
        StartUp();
        Seconds(0.5);  // the arena fills a cell a frame
        StartLevel();
        auto& trigger = *Level().LevelInstance()->GetComponent<Core::Level::LevelMap>()->TrigerObgjectBattelArena();
        Core::Events::EventAggregator::Post(&trigger, Core::Events::PlayerTriggerEvent{&trigger});
        Seconds(Core::Gameplay::CameraFollow::ViewChangeSeconds + 0.2);
    }
    Core::Gameplay::EnemyLeader* Leader() {
        for (const auto& cell : Level().BattleController()->EnemyCellPositiop()) {
            if (Core::Gameplay::SolderController* soldier = cell->Solder()) {
                if (auto* leader = soldier->GetComponent<Core::Gameplay::EnemyLeader>()) {
                    return leader;
                }
            }
        }
        return nullptr;
    }
    Engine::UI::RectTransform* Part(const std::string& path) {
        Engine::GameObject* screen = world.Find("GameplayScreen");
        Engine::Transform* part = screen != nullptr ? screen->transform().Find(path) : nullptr;
        return part != nullptr ? part->gameObject().GetComponent<Engine::UI::RectTransform>() : nullptr;
    }
    void SetScreen(const Screen& screen) {
        world.System<Engine::InputState>()->SetScreenSize(screen.size.x, screen.size.y);
        Seconds(0.1);
    }
    // The screen rectangle round world points, pixels from the bottom-left.
    static Rect OnScreen(const std::array<glm::vec3, 4>& corners) {
        const Engine::Camera& camera = *Engine::Camera::main();
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        for (const glm::vec3& corner : corners) {
            const glm::vec3 p = camera.WorldToScreenPoint(corner);
            EXPECT_GT(p.z, 0.0f) << "in front of the camera";
            low = glm::min(low, glm::vec2(p));
            high = glm::max(high, glm::vec2(p));
        }
        return {low, high - low};
    }
};

class BossArenaView : public ArenaOverHud, public ::testing::WithParamInterface<int> {};

// A leader's name and health bar are whole on screen and under no bar or button of the gameplay
// screen from the moment the arena view settles, whichever cell the leader stands in.
TEST_P(BossArenaView, TheLeadersNameAndBarAreOnScreenClearOfTheScreensBarsAndButtons) {
    EnterArena(GetParam());
    Core::Gameplay::EnemyLeader* leader = Leader();
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(leader->NameLabel(), nullptr);
    ASSERT_NE(leader->HealthPanel(), nullptr);
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::string(screen.what) + " " + std::to_string(screen.size.x) + "x" +
                     std::to_string(screen.size.y));
        SetScreen(screen);
        ASSERT_TRUE(Dump()["shown"]["strength"].get<bool>());
        ASSERT_TRUE(Dump()["shown"]["fight"].get<bool>());
        ASSERT_TRUE(leader->HealthPanel()->IsShown());
        const auto bar = leader->HealthPanel()->BarCorners();
        ASSERT_TRUE(bar.has_value());
        auto* nameBox = leader->NameLabel()->gameObject().GetComponent<Engine::UI::RectTransform>();
        ASSERT_NE(nameBox, nullptr);
        const Rect whole{{0.0f, 0.0f}, glm::vec2(screen.size)};
        for (const auto& [mark, rect] :
             {std::pair{"name", OnScreen(nameBox->WorldCorners())}, std::pair{"health bar", OnScreen(*bar)}}) {
            EXPECT_TRUE(whole.Contains(rect.min) && whole.Contains(rect.max()))
                << mark << " from " << rect.min.x << "," << rect.min.y << " to " << rect.max().x << "," << rect.max().y;
            for (const std::vector<std::string>* parts : {&kTopParts, &kBottomParts}) {
                for (const std::string& path : *parts) {
                    Engine::UI::RectTransform* part = Part(path);
                    ASSERT_NE(part, nullptr) << path;
                    if (part->gameObject().activeInHierarchy()) {
                        EXPECT_FALSE(Overlap(rect, part->ScreenRect()))
                            << mark << " (top " << rect.max().y << ") under " << path << " (bottom "
                            << part->ScreenRect().min.y << ")";
                    }
                }
            }
        }
    }
}

// The share of the screen the arena view keeps clear reaches past the gameplay screen's bars at
// the top and its buttons at the bottom on every screen shape.
TEST_F(ArenaOverHud, TheFramedAreaLiesBetweenTheScreensBarsAndButtons) {
    EnterArena(10);
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.what);
        SetScreen(screen);
        const float height = static_cast<float>(screen.size.y);
        const Engine::ViewMargins margins =
            Core::Level::ArenaView::FrameMargins(static_cast<float>(screen.size.x) / height);
        for (const std::string& path : kTopParts) {
            ASSERT_NE(Part(path), nullptr) << path;
            EXPECT_GE(Part(path)->ScreenRect().min.y, height * (1.0f - margins.top) - 1.0f) << path;
        }
        for (const std::string& path : kBottomParts) {
            ASSERT_NE(Part(path), nullptr) << path;
            EXPECT_LE(Part(path)->ScreenRect().max().y, height * margins.bottom + 1.0f) << path;
        }
    }
}

// Every boss arena, and two later passes through them where the leader stands in an outer cell.
INSTANTIATE_TEST_SUITE_P(BossLevels, BossArenaView, ::testing::Values(10, 15, 20, 25, 30, 35, 40),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
