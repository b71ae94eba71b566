#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Tween.h"
#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "support/Frames.h"

namespace {

using namespace Engine;
using ::testing::ElementsAre;

constexpr float kTolerance = 1e-4f;

// Frames of a quarter second: exact in binary, so pass boundaries fall on frames.
class Tweening : public ::testing::Test {
protected:
    void Step(int frames = 1) { TestSupport::StepFrames(world, frames, 0.25); }
    GameObject& Make(const std::string& name) { return world.CreateGameObject(name); }

    World world;
    Tweens& tweens = world.AddSystem<Tweens>();
    GameObject& mover = Make("mover");
    std::vector<std::string> log;
};

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, CurvesAtKnownPoints) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.0f, 0.0f},  {Ease::Linear, 0.3f, 0.3f},      {Ease::Linear, 1.0f, 1.0f},
        {Ease::OutQuad, 0.0f, 0.0f}, {Ease::OutQuad, 0.25f, 0.4375f}, {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 1.0f, 1.0f}, {Ease::Default, 0.5f, 0.75f},    {Ease::OutQuad, -1.0f, 0.0f},
        {Ease::OutQuad, 2.0f, 1.0f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST_F(Tweening, MoveRunsOnGameTimeWithTheDefaultEaseAndCompletesOnce) {
    mover.transform().SetPosition({0.0f, 1.0f, 0.0f});
    int completions = 0;
    Tween tween = Tween::Move(mover.transform(), {4.0f, 1.0f, 8.0f}, 1.0f).OnComplete([&] { ++completions; });
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(static_cast<bool>(tween));

    Step(2);  // half way: out-quad gives 0.75
    EXPECT_NEAR(mover.transform().position().x, 3.0f, kTolerance);
    EXPECT_NEAR(mover.transform().position().z, 6.0f, kTolerance);

    world.time().SetTimeScale(0.0f);
    Step(4);
    EXPECT_NEAR(mover.transform().position().x, 3.0f, kTolerance) << "scaled time stands still";
    world.time().SetTimeScale(1.0f);

    Step(2);
    EXPECT_EQ(mover.transform().position(), glm::vec3(4.0f, 1.0f, 8.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(static_cast<bool>(tween)) << "a made handle still reads as made after its tween ended";
    Step(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.pool().ActiveCount(), 0u);
}

TEST_F(Tweening, TransformPropertiesReachTheirTargets) {
    GameObject& parent = Make("parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject& child = parent.CreateChild("child");
    child.transform().SetLocalScale(glm::vec3(1.0f, 2.0f, 1.0f));

    Tween::LocalMove(child.transform(), {0.0f, 0.0f, 2.0f}, 1.0f).SetEase(Ease::Linear);
    Tween::Scale(child.transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
    Tween::LocalRotate(child.transform(), glm::vec3(0.0f, 90.0f, 0.0f), 1.0f);
    Step(2);
    EXPECT_NEAR(child.transform().localPosition().z, 1.0f, kTolerance);
    EXPECT_NEAR(child.transform().localScale().y, 2.5f, kTolerance) << "from each axis' own start";
    Step(2);
    EXPECT_NEAR(child.transform().position().x, 10.0f, kTolerance);
    EXPECT_NEAR(child.transform().position().z, 2.0f, kTolerance);
    EXPECT_EQ(child.transform().localScale(), glm::vec3(3.0f));
    EXPECT_NEAR(child.transform().localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(Tweening, MoveAlongXLeavesTheOtherAxesToOtherCode) {
    struct Climber : Component {
        void Update() override { transform().Translate({0.0f, 1.0f, 0.0f}); }
    };
    mover.AddComponent<Climber>();
    Tween::MoveX(mover.transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    Step(4);
    EXPECT_NEAR(mover.transform().position().x, 2.0f, kTolerance);
    EXPECT_NEAR(mover.transform().position().y, 4.0f, kTolerance);
}

TEST_F(Tweening, RotationTurnsTheShortWayRound) {
    mover.transform().SetEulerAngles({0.0f, 350.0f, 0.0f});
    // The same target given as q and as -q: both must cross 0 degrees, not 180.
    const glm::quat target = EulerToQuat({0.0f, 10.0f, 0.0f});
    for (const glm::quat& to : {target, -target}) {
        mover.transform().SetEulerAngles({0.0f, 350.0f, 0.0f});
        Tween::Rotate(mover.transform(), to, 1.0f).SetEase(Ease::Linear);
        Step(2);
        const glm::vec3 forward = mover.transform().forward();
        EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
        EXPECT_NEAR(forward.z, 1.0f, 1e-4f) << "half way faces +z";
        Step(2);
        EXPECT_NEAR(mover.transform().eulerAngles().y, 10.0f, 1e-3f);
    }
}

TEST_F(Tweening, EndlessYoyoSwingsBackAndForth) {
    Tween tween = Tween::Scale(mover.transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    std::vector<float> scales;
    for (int i = 0; i < 9; ++i) {
        Step();
        scales.push_back(mover.transform().localScale().x);
    }
    const std::vector<float> expected = {1.25f, 1.5f, 1.75f, 2.0f, 1.75f, 1.5f, 1.25f, 1.0f, 1.25f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(scales[i], expected[i], kTolerance) << "frame " << i + 1;
    }
    Step(400);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(mover.transform().localScale().x, 1.25f, kTolerance) << "after 102.25 s, a quarter into a pass";
}

TEST_F(Tweening, YoyoPassBackIsTheForwardPassInReverse) {
    Tween::MoveX(mover.transform(), 4.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Step(5);  // a quarter into the pass back: the forward curve at 0.75
    EXPECT_NEAR(mover.transform().position().x, 4.0f * Evaluate(Ease::OutQuad, 0.75f), kTolerance);
}

TEST_F(Tweening, FiniteLoopsEndWhereTheirLastPassEnds) {
    struct Case {
        LoopType type;
        int loops;
        float midSecondPass;
        float end;
    };
    const Case cases[] = {
        {LoopType::Restart, 2, 1.5f, 2.0f},
        {LoopType::Yoyo, 2, 1.5f, 1.0f},
        {LoopType::Yoyo, 3, 1.5f, 2.0f},
    };
    for (const Case& c : cases) {
        mover.transform().SetLocalScale(glm::vec3(1.0f));
        int completions = 0;
        Tween tween =
            Tween::Scale(mover.transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
                ++completions;
            });
        Step(6);
        EXPECT_NEAR(mover.transform().localScale().x, c.midSecondPass, kTolerance) << c.loops;
        EXPECT_EQ(completions, 0);
        Step(4 * c.loops - 6);
        EXPECT_NEAR(mover.transform().localScale().x, c.end, kTolerance) << c.loops;
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(Tweening, KillStopsWhereItIsAndKillWithCompletionJumpsToTheEnd) {
    int completions = 0;
    Tween stopped =
        Tween::MoveX(mover.transform(), 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Step(2);
    stopped.Kill();
    Step(4);
    EXPECT_NEAR(mover.transform().position().x, 2.0f, kTolerance);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(stopped.IsActive());

    Tween completed = Tween::MoveX(mover.transform(), 8.0f, 1.0f).OnComplete([&] { ++completions; });
    completed.Kill(true);
    EXPECT_NEAR(mover.transform().position().x, 8.0f, kTolerance);
    EXPECT_EQ(completions, 1);
    completed.Kill(true);
    stopped.Kill(true);
    EXPECT_EQ(completions, 1) << "an ended tween does not complete again";

    Tween endless = Tween::MoveX(mover.transform(), 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Step();
    endless.Kill(true);
    EXPECT_NEAR(mover.transform().position().x, 1.0f, kTolerance) << "an endless tween completes at its target";
}

TEST_F(Tweening, ADestroyedTargetEndsItsTweensQuietly) {
    GameObject& doomed = Make("doomed");
    struct Holder : Component {
        float value = 0.0f;
    };
    Holder& holder = mover.AddComponent<Holder>();
    int completions = 0;
    Tween move = Tween::Move(doomed.transform(), {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    Tween value = Tween::To(
                      holder, [&holder] { return holder.value; }, [&holder](float v) { holder.value = v; }, 5.0f, 1.0f)
                      .OnComplete([&] { ++completions; });
    Step();
    world.Destroy(doomed);
    world.DestroyImmediate(holder);
    EXPECT_FALSE(value.IsActive());
    Step(8);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.IsActive());
    move.Kill(true);
    value.SetEase(Ease::Linear).Kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.pool().ActiveCount(), 0u);
}

TEST_F(Tweening, CompletionCallbacksMayChainAndKillTweens) {
    Tween other = Tween::LocalMove(mover.transform(), {0.0f, 0.0f, 9.0f}, 10.0f);
    Tween::MoveX(mover.transform(), 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        log.push_back("first done");
        other.Kill();
        Tween::MoveX(mover.transform(), 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("second done");
        });
    });
    Step(2);
    EXPECT_THAT(log, ElementsAre("first done"));
    EXPECT_FALSE(other.IsActive());
    const float zWhenKilled = mover.transform().position().z;
    EXPECT_NEAR(mover.transform().position().x, 1.0f, kTolerance) << "the new tween steps from the next frame";
    Step();
    EXPECT_NEAR(mover.transform().position().x, 2.0f, kTolerance) << "and starts where the first one ended";
    Step();
    EXPECT_THAT(log, ElementsAre("first done", "second done"));
    EXPECT_EQ(mover.transform().position().z, zWhenKilled);
}

TEST_F(Tweening, AFollowTweenReplacedEveryFrameSettlesOnItsTarget) {
    Tween follow;
    for (int i = 0; i < 40; ++i) {
        follow.Kill();
        follow = Tween::MoveX(mover.transform(), 1.0f, 0.5f).SetEase(Ease::Linear);
        Step();
    }
    EXPECT_NEAR(mover.transform().position().x, 1.0f, kTolerance);
    EXPECT_EQ(tweens.pool().ActiveCount(), 1u);
}

TEST_F(Tweening, ARetargetedMoveGoesWhereAKilledAndRemadeMoveGoes) {
    // Targets and durations per frame; the short ones complete within a frame, so the handle is
    // stale at the next retarget and a new move is made.
    struct Leg {
        glm::vec3 goal;
        float duration;
    };
    const Leg legs[] = {{{3, 0, 1}, 2.0f}, {{3, 0, 1}, 1.5f},   {{-2, 1, 4}, 0.7f},  {{0.5f, 0, 0}, 0.1f},
                        {{1, 2, 3}, 0.0f}, {{-1, 0, -6}, 3.0f}, {{-1, 0, -6}, 0.3f}, {{4, 4, 4}, 1.0f}};
    GameObject& remade = Make("remade");
    Tween killed;
    Tween retargeted;
    int madeAgain = 0;
    for (const Leg& leg : legs) {
        killed.Kill();
        killed = Tween::Move(remade.transform(), leg.goal, leg.duration).SetEase(Ease::Linear);
        if (!retargeted.Retarget(leg.goal, leg.duration)) {  // keeping the ease
            ++madeAgain;
            retargeted = Tween::Move(mover.transform(), leg.goal, leg.duration).SetEase(Ease::Linear);
        }
        Step();
        EXPECT_EQ(mover.transform().position(), remade.transform().position()) << "towards " << leg.goal.x;
    }
    EXPECT_EQ(madeAgain, 3) << "the first, and after each move that completed";
    EXPECT_EQ(tweens.pool().ActiveCount(), 2u);

    Tween along = Tween::MoveX(mover.transform(), 5.0f, 1.0f);
    EXPECT_FALSE(along.Retarget({1, 1, 1}, 1.0f)) << "only a move of the whole position";
    EXPECT_TRUE(along.IsActive());
    EXPECT_FALSE(Tween().Retarget({1, 1, 1}, 1.0f));
}

TEST_F(Tweening, StaleHandlesNeverReachTheTweenThatReusesTheirSlot) {
    Tween first = Tween::MoveX(mover.transform(), 1.0f, 1.0f);
    first.Kill();
    Step();
    Tween second = Tween::MoveX(mover.transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    first.Kill();
    first.Pause();
    EXPECT_TRUE(second.IsPlaying());
    Step(4);
    EXPECT_NEAR(mover.transform().position().x, 2.0f, kTolerance);
    EXPECT_FALSE(Tween().IsActive());
    EXPECT_FALSE(static_cast<bool>(Tween()));
}

TEST_F(Tweening, PauseHoldsDelayWaitsAndKillAllStopsATargetsTweens) {
    Tween paused = Tween::MoveX(mover.transform(), 4.0f, 2.0f).SetEase(Ease::Linear);
    Step();
    paused.Pause();
    Step(4);
    EXPECT_NEAR(mover.transform().position().x, 0.5f, kTolerance);
    EXPECT_TRUE(paused.IsActive());
    EXPECT_FALSE(paused.IsPlaying());
    paused.Play();
    Step();
    EXPECT_NEAR(mover.transform().position().x, 1.0f, kTolerance);

    GameObject& late = Make("late");
    Tween delayed = Tween::MoveX(late.transform(), 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(2);
    EXPECT_EQ(late.transform().position().x, 0.0f);
    Step();
    EXPECT_NEAR(late.transform().position().x, 0.5f, kTolerance);

    Tween scale = Tween::Scale(mover.transform(), 2.0f, 1.0f);
    EXPECT_EQ(Tween::KillAll(mover.transform()), 2);
    EXPECT_FALSE(paused.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(delayed.IsActive());
}

TEST_F(Tweening, ValueTweensDriveAnyPropertyOfALiveObject) {
    glm::vec2 size{0.0f, 30.0f};
    Tween::To(
        mover, [&] { return size; }, [&](const glm::vec2& s) { size = s; }, glm::vec2(100.0f, 30.0f), 1.0f)
        .SetLoops(-1, LoopType::Restart);
    Step(2);
    EXPECT_NEAR(size.x, 75.0f, kTolerance);
    EXPECT_NEAR(size.y, 30.0f, kTolerance);
    Step(3);
    EXPECT_NEAR(size.x, Evaluate(Ease::OutQuad, 0.25f) * 100.0f, kTolerance) << "a restart jumps back to 0";
}

TEST_F(Tweening, AFailingCallbackOrSetterIsLoggedAndTheOtherTweensGoOn) {
    std::vector<std::string> lines;
    const Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Tween::MoveX(mover.transform(), 1.0f, 0.25f).OnComplete([] { throw std::runtime_error("callback boom"); });
    Tween broken = Tween::To(
        mover, [] { return 0.0f; }, [](float) { throw std::runtime_error("setter boom"); }, 1.0f, 1.0f);
    Tween next = Tween::Scale(mover.transform(), 2.0f, 0.5f);
    Step();
    EXPECT_FALSE(broken.IsActive());
    Step();
    Log::SetSink(previous);
    EXPECT_EQ(mover.transform().localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(next.IsActive());
    EXPECT_THAT(lines, ElementsAre(::testing::HasSubstr("callback boom"), ::testing::HasSubstr("setter boom")));
}

TEST(TweenWithoutSystem, MakingATweenWithoutATweenSystemIsALogicError) {
    World world;
    GameObject& object = world.CreateGameObject("object");
    EXPECT_THROW(Tween::Move(object.transform(), glm::vec3(1.0f), 1.0f), std::logic_error);
    EXPECT_EQ(Tween::KillAll(object), 0);
}

TEST(TweenWithoutSystem, AHandleOutlivingItsWorldReadsStale) {
    Tween tween;
    {
        World world;
        world.AddSystem<Tweens>();
        tween = Tween::Move(world.CreateGameObject("object").transform(), glm::vec3(1.0f), 1.0f);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);
}

}  // namespace
