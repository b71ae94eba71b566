// The bot as a whole, fed sights made by hand, its finger recorded.

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "bot/PlayerBot.h"

namespace {

using Core::Bot::Policy;
using Core::Bot::Sight;

struct Touch {
    bool down;
    glm::dvec2 at;
};

class RecordingFinger final : public Core::Bot::IFinger {
public:
    void Touch(bool down, glm::dvec2 at) override { touches.push_back({down, at}); }
    // Each put-down of the finger within 0.02 of `at`.
    int DownsAt(glm::vec2 at) const {
        int count = 0;
        for (std::size_t i = 0; i < touches.size(); ++i) {
            const bool putDown = touches[i].down && (i == 0 || !touches[i - 1].down);
            count += putDown && glm::distance(glm::dvec2(at), touches[i].at) < 0.02 ? 1 : 0;
        }
        return count;
    }
    std::vector<::Touch> touches;
};

// Two Th_Red side by side that never merge, whatever the finger does: the cells behind them
// are broken, as far as the bot can tell.
Sight StuckArena() {
    Sight sight;
    sight.game = true;
    sight.fightButton = glm::vec2(0.5f, 0.1f);
    sight.cells.push_back({0, glm::vec2(0.3f, 0.4f), 1});
    sight.cells.push_back({1, glm::vec2(0.6f, 0.4f), 1});
    return sight;
}

void Show(Core::Bot::PlayerBot& bot, const Sight& sight, double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
        bot.Tick(sight, 1.0 / 60.0);
    }
}

TEST(PlayerBot, AMoveGivenUpInOneArenaIsTriedAgainInTheNext) {
    RecordingFinger finger;
    Core::Bot::PlayerBot bot(Policy::Sensible, 1, finger);
    const Sight arena = StuckArena();
    Show(bot, arena, 8.0);
    const int tries = finger.DownsAt(arena.cells[1].screen);
    EXPECT_EQ(tries, 2) << "the merge is tried twice, then left alone";
    EXPECT_GT(finger.DownsAt(*arena.fightButton), 0) << "and the bot fights";

    Sight lobby;
    lobby.lobby = true;
    Show(bot, lobby, 3.0);
    finger.touches.clear();
    Show(bot, arena, 2.0);
    EXPECT_EQ(finger.DownsAt(arena.cells[1].screen), 1) << "the next level's arena starts with the merge again";
    EXPECT_EQ(finger.DownsAt(*arena.fightButton), 0);
}

TEST(PlayerBot, AFailingMoveIsTriedAgainWhenThereIsNoFightToGoTo) {
    RecordingFinger finger;
    Core::Bot::PlayerBot bot(Policy::Human, 1, finger);
    // The lesson hides the fight until its one merge is made.
    Sight lesson = StuckArena();
    lesson.fightButton.reset();
    Show(bot, lesson, 12.0);
    EXPECT_GT(finger.DownsAt(lesson.cells[1].screen), 2) << "the only move is not given up";
}

}  // namespace
