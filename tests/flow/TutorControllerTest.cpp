// The first arena's tutorial in the real scene: the add hint at the arena entry of level 1, the
// merge step opened by the first add-soldier tap, and the end at the first merge. The arena entry
// is driven the way the level controller drives it from the battle trigger.

#include <gmock/gmock.h>

#include <vector>

#include "FlowScene.h"
#include "arena/BattleArenaController.h"
#include "arena/Cell.h"
#include "core/Events/EventAggregator.h"
#include "flow/TutorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/ui/RectTransform.h"
#include "ui/Gameplay/IGameplayScreenPresenter.h"
#include "ui/Result/IResultScreenPresenters.h"

namespace {

using Core::Events::EventAggregator;
using ::testing::Each;

class Tutorial : public FlowTest::FlowScene {
protected:
    Core::States::TutorController& Tutor() {
        return scene.container().Resolve<Core::States::TutorController>("TutorController");
    }

    // What the level controller does when the squad reaches the arena.
    void EnterArena() {
        Level().ChangeLevelType().Invoke();
        Level().FithigButtonActiv.Invoke(true);
        Level().AddButtonActiv.Invoke(true);
    }
    void TapAddSoldier() { Get<Core::MVP::IGameplayScreenPresenter>().OnAddSolder(); }

    // Which player cells can be picked or dropped on, in list order.
    std::vector<bool> UsableCells() {
        std::vector<bool> usable;
        for (const auto& cell : Level().BattleController()->PlayerCellPosition()) {
            usable.push_back(cell->GetComponent<Engine::BoxCollider>()->enabled());
        }
        return usable;
    }
    static std::vector<bool> OnlyCells(std::vector<int> indices, std::size_t count) {
        std::vector<bool> usable(count, false);
        for (int i : indices) {
            usable[static_cast<std::size_t>(i)] = true;
        }
        return usable;
    }

    bool Shown(const char* part) { return Dump()["shown"][part].get<bool>(); }
};

TEST_F(Tutorial, InLevelOneItLeadsFromTheAddButtonToTheFirstMergeOnCellOne) {
    StartUp();
    StartLevel();
    EnterArena();
    EXPECT_TRUE(Shown("addHint"));
    EXPECT_TRUE(Shown("fight")) << "the fight can still be started under the add hint";
    const std::size_t cells = UsableCells().size();
    ASSERT_GE(cells, 2u);

    // The hint points at cell 0 as the main camera sees it at the moment of the tap.
    const glm::vec3 cellZero = Level().BattleController()->PlayerCellPosition().front()->GetTransform().position();
    const glm::vec3 viewport = Engine::Camera::main()->WorldToViewportPoint(cellZero);
    TapAddSoldier();
    EXPECT_TRUE(Shown("mergeHint"));
    EXPECT_FALSE(Shown("addHint"));
    EXPECT_FALSE(Shown("fight"));
    EXPECT_FALSE(Shown("add"));
    auto* arrow = world.Find("MergeArrow")->GetComponent<Engine::UI::RectTransform>();
    const glm::vec2 canvas = world.Find("GameplayScreen")->GetComponent<Engine::UI::RectTransform>()->rect().size;
    EXPECT_NEAR(arrow->anchoredPosition().x, viewport.x * canvas.x - canvas.x / 2 - 50.0f, 1e-2f);
    EXPECT_NEAR(arrow->anchoredPosition().y, viewport.y * canvas.y - canvas.y / 2, 1e-2f);
    EXPECT_EQ(UsableCells(), OnlyCells({0}, cells)) << "only cell 0's soldier can be picked up";

    EventAggregator::Post(nullptr, Core::Events::SelectCharacter{});
    EXPECT_EQ(UsableCells(), OnlyCells({0, 1}, cells)) << "the drop goes to cell 1, or back to cell 0";
    EXPECT_TRUE(Shown("mergeHint"));

    EventAggregator::Post(nullptr, Core::Events::UpgradeSolderInCellEvent{Core::Storage::TypeSolder::Th_Red, 1});
    EXPECT_EQ(Tutor().MergeCounter(), 1);
    EXPECT_FALSE(Shown("mergeHint"));
    EXPECT_TRUE(Shown("fight"));
    EXPECT_TRUE(Shown("add"));
    EXPECT_THAT(UsableCells(), Each(true));

    // Over for the rest of the run: later taps and merges leave the screen and the cells alone.
    Level().BattleController()->PlayerCellPosition()[2]->ToggleCollider(false);
    TapAddSoldier();
    EventAggregator::Post(nullptr, Core::Events::SelectCharacter{});
    EventAggregator::Post(nullptr, Core::Events::UpgradeSolderInCellEvent{Core::Storage::TypeSolder::Th_Red, 3});
    EXPECT_EQ(Tutor().MergeCounter(), 1);
    EXPECT_FALSE(Shown("mergeHint"));
    EXPECT_TRUE(Shown("fight"));
    EXPECT_FALSE(UsableCells()[2]);
    EXPECT_TRUE(UsableCells()[0]);
}

TEST_F(Tutorial, AStoredLevelAboveOneNeverShowsIt) {
    store.SetInt("LevelProgression", 2);
    StartUp();
    StartLevel();
    EnterArena();
    EXPECT_FALSE(Shown("addHint"));
    TapAddSoldier();
    EXPECT_FALSE(Shown("mergeHint"));
    EXPECT_TRUE(Shown("add"));
    EXPECT_THAT(UsableCells(), Each(true));
}

TEST_F(Tutorial, ALevelOneReplayShowsTheAddHintAgainOnlyAtItsArena) {
    StartUp();
    StartLevel();
    EnterArena();
    ASSERT_TRUE(Shown("addHint"));
    EndFight(false);
    Seconds(3.1);
    Get<Core::MVP::IFailScreenPresenter>().OnRetryTap();
    StartLevel();
    EXPECT_EQ(Dump()["level"], 1);
    EXPECT_FALSE(Shown("addHint")) << "not over the run to the arena";
    EnterArena();
    EXPECT_TRUE(Shown("addHint"));
}

TEST_F(Tutorial, AFightStartedUnderTheAddHintLeavesTheMergeStepToTheNextLevelsFirstAdd) {
    StartUp();
    StartLevel();
    EnterArena();
    EndFight(true);
    Seconds(3.1);
    Get<Core::MVP::IWinScreenPresenter>().OnNextTap();
    StartLevel();
    ASSERT_EQ(Dump()["level"], 2);
    EXPECT_FALSE(Shown("addHint"));
    EnterArena();
    EXPECT_FALSE(Shown("addHint")) << "the add hint is level 1's";
    TapAddSoldier();
    EXPECT_TRUE(Shown("mergeHint"));
    EXPECT_FALSE(Shown("add"));
    EXPECT_FALSE(UsableCells()[1]);
    EXPECT_TRUE(UsableCells()[0]);
}

}  // namespace
