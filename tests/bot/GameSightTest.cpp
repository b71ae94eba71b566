// What the bot's eyes make of a shipped track: a turning bar is seen as all it sweeps, so a plan
// made while it points along the track does not lead into it once it has turned across.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "bot/GameSight.h"
#include "support/ShippedLevel.h"

namespace {

using Core::Bot::GameSight;
using Core::Bot::SeenKind;
using Core::Bot::SeenThing;

// Level 17 opens on a rotating bar 1.4 long across the middle of the track, 22 units ahead.
constexpr int kLevel = 17;
constexpr float kBarLength = 1.4f;
constexpr float kTrackWidth = 4.8f;

std::optional<SeenThing> NearestKiller(const Core::Bot::Sight& sight) {
    auto it = std::find_if(sight.ahead.begin(), sight.ahead.end(),
                           [](const SeenThing& t) { return t.kind == SeenKind::Killer; });
    return it != sight.ahead.end() ? std::optional<SeenThing>(*it) : std::nullopt;
}

TEST(GameSight, ATurningBarIsSeenAsTheWholeCircleItSweeps) {
    LevelTest::ShippedLevel level;
    level.services.progression.CurrentLevel().SetValue(kLevel, true);
    level.controller->PrepareNextLevel();
    level.controller->OnPrepareStateEnter();
    level.Seconds(0.2f);
    GameSight sight(level.world, level.container);

    float narrowest = 1.0f;
    float widest = 0.0f;
    // A third of a turn at 120 degrees a second: the bar points along the track and across it.
    for (int frame = 0; frame < 60; ++frame) {
        const std::optional<SeenThing> bar = NearestKiller(sight.Look());
        ASSERT_TRUE(bar.has_value()) << "frame " << frame;
        const float width = bar->laneRight - bar->laneLeft;
        narrowest = std::min(narrowest, width);
        widest = std::max(widest, width);
        EXPECT_LT(bar->laneLeft, 0.5f - 0.5f * kBarLength / kTrackWidth) << "frame " << frame;
        EXPECT_GT(bar->laneRight, 0.5f + 0.5f * kBarLength / kTrackWidth) << "frame " << frame;
        level.Frame();
    }
    EXPECT_NEAR(narrowest, widest, 0.01f) << "the circle it sweeps does not turn with it";
}

}  // namespace
