// Where the bot steers, from a sight made by hand: a platform in the middle of the track with
// three soldiers, and what lies ahead.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bot/Steering.h"

namespace {

using Core::Bot::ChooseLane;
using Core::Bot::SeenKind;
using Core::Bot::SeenThing;
using Core::Bot::Sight;
using Core::Bot::SteeringInput;

Sight SquadInTheMiddle(std::vector<SeenThing> ahead) {
    Sight sight;
    sight.game = true;
    sight.platformSeen = true;
    sight.platformLeft = 0.333f;
    sight.platformRight = 0.667f;
    sight.squad = {{0.42f, 0.04f}, {0.5f, 0.04f}, {0.58f, 0.04f}};
    sight.ahead = std::move(ahead);
    return sight;
}

// A thing `seconds` ahead at an approach of one depth a second, a little long.
SeenThing Ahead(SeenKind kind, float left, float right, float seconds) {
    static int id = 0;
    return {kind, ++id, left, right, 1.0f + seconds, 1.1f + seconds};
}

SeenThing Gate(int amount, float left, float right, float seconds) {
    SeenThing gate = Ahead(SeenKind::Gate, left, right, seconds);
    gate.amount = amount;
    return gate;
}

SteeringInput Input(bool avoidKillers = true) {
    SteeringInput input;
    input.platformLane = 0.5f;
    input.platformHalfWidth = 0.167f;
    input.reachLeft = 0.17f;
    input.reachRight = 0.83f;
    input.approachRate = 1.0f;
    input.lateralSpeed = 1.6f;
    input.startDelay = 0.2f;
    input.avoidKillers = avoidKillers;
    return input;
}

struct Case {
    std::string name;
    std::vector<SeenThing> ahead;
    bool avoidKillers;
    std::function<bool(float)> good;
    std::string expected;
};

TEST(Steering, HeadsForFreeSoldiersAndAroundWhatKills) {
    const SeenKind F = SeenKind::FreeSoldier;
    const SeenKind K = SeenKind::Killer;
    const std::vector<Case> cases = {
        {"nothing ahead", {}, true, [](float a) { return a == 0.5f; }, "stays put"},
        {"a saw in the middle",
         {Ahead(K, 0.35f, 0.65f, 1.0f)},
         true,
         [](float a) { return a < 0.4f || a > 0.6f; },
         "moves off the middle"},
        {"a saw on the left",
         {Ahead(K, 0.0f, 0.4f, 0.8f)},
         true,
         [](float a) { return a >= 0.5f; },
         "does not move into it"},
        {"soldiers on the right",
         {Ahead(F, 0.8f, 0.86f, 1.2f)},
         true,
         [](float a) { return a > 0.55f; },
         "moves right"},
        {"soldiers on the left", {Ahead(F, 0.1f, 0.16f, 1.2f)}, true, [](float a) { return a < 0.45f; }, "moves left"},
        {"soldiers behind a saw on the right",
         {Ahead(K, 0.55f, 1.0f, 0.9f), Ahead(F, 0.8f, 0.86f, 1.0f)},
         true,
         [](float a) { return a <= 0.5f; },
         "stays clear of the saw"},
        {"the same, played carelessly",
         {Ahead(K, 0.55f, 1.0f, 0.9f), Ahead(F, 0.8f, 0.86f, 1.0f)},
         false,
         [](float a) { return a > 0.55f; },
         "goes for the soldiers"},
        {"soldiers too far ahead to matter yet, a saw now",
         {Ahead(K, 0.3f, 0.7f, 0.6f), Ahead(F, 0.1f, 0.15f, 9.0f)},
         true,
         [](float a) { return a < 0.4f || a > 0.6f; },
         "dodges first"},
        {"soldiers, then a saw where they stood",
         {Ahead(F, 0.75f, 0.8f, 0.7f), Ahead(K, 0.5f, 1.0f, 2.2f)},
         true,
         [](float a) { return a > 0.55f; },
         "catches them, there is time to dodge after"},
        {"a +2 gate on the left, a +6 on the right",
         {Gate(2, 0.05f, 0.3f, 1.2f), Gate(6, 0.7f, 0.95f, 1.2f)},
         true,
         [](float a) { return a > 0.51f; },
         "heads for the bigger number"},
        {"a +2 gate on the left, a +6 on the right behind a saw",
         {Gate(2, 0.05f, 0.3f, 1.2f), Ahead(K, 0.6f, 1.0f, 1.1f), Gate(6, 0.7f, 0.95f, 1.2f)},
         true,
         [](float a) { return a < 0.49f; },
         "heads for the safe gate"},
        {"a -2 gate ahead in the middle",
         {Gate(-2, 0.35f, 0.65f, 1.0f)},
         true,
         [](float a) { return a < 0.4f || a > 0.6f; },
         "keeps out of it"},
    };
    for (const Case& c : cases) {
        const float aim = ChooseLane(SquadInTheMiddle(c.ahead), Input(c.avoidKillers));
        EXPECT_TRUE(c.good(aim)) << c.name << ": expected it " << c.expected << ", aimed at " << aim;
        EXPECT_GE(aim, 0.17f) << c.name;
        EXPECT_LE(aim, 0.83f) << c.name;
    }
}

// A way taken round something is kept while the other way is no better, and left when keeping
// it would cost soldiers.
TEST(Steering, KeepsTheWayItTookUnlessTurningBackIsClearlyBetter) {
    const SeenKind K = SeenKind::Killer;
    const SeenKind F = SeenKind::FreeSoldier;
    const struct {
        std::string name;
        std::vector<SeenThing> ahead;
        int heading;
        std::function<bool(float)> good;
    } cases[] = {
        {"a saw in the middle, heading left", {Ahead(K, 0.35f, 0.65f, 1.0f)}, -1, [](float a) { return a < 0.5f; }},
        {"a saw in the middle, heading right", {Ahead(K, 0.35f, 0.65f, 1.0f)}, 1, [](float a) { return a > 0.5f; }},
        {"a saw on the left, heading left", {Ahead(K, 0.0f, 0.45f, 0.8f)}, -1, [](float a) { return a >= 0.5f; }},
        {"soldiers on the right, heading left",
         {Ahead(F, 0.75f, 0.8f, 1.0f), Ahead(F, 0.78f, 0.83f, 1.1f)},
         -1,
         [](float a) { return a <= 0.5f; }},
    };
    for (const auto& c : cases) {
        SteeringInput input = Input();
        input.heading = c.heading;
        const float aim = ChooseLane(SquadInTheMiddle(c.ahead), input);
        EXPECT_TRUE(c.good(aim)) << c.name << ": aimed at " << aim;
    }
}

// The answer is where the best path is shortly after the platform can follow, so it never asks
// for more than the finger's speed allows.
TEST(Steering, NeverAimsFurtherThanTheFingerCanMoveThePlatformSoon) {
    SteeringInput input = Input();
    input.lateralSpeed = 0.5f;
    const float aim = ChooseLane(SquadInTheMiddle({Ahead(SeenKind::FreeSoldier, 0.8f, 0.86f, 2.0f)}), input);
    EXPECT_GT(aim, 0.5f);
    EXPECT_LE(aim - 0.5f, 0.5f * 0.4f + 0.02f);
}

}  // namespace
