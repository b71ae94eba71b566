#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/BattelTestScena.h"
#include "combat/Bullet.h"
#include "combat/CanvasInfoPanel.h"
#include "combat/EnemyAttack.h"
#include "combat/PlayerAttack.h"
#include "core/Events/EventAggregator.h"
#include "core/Events/GameEvents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "support/ArenaScene.h"

namespace {

using namespace ArenaTests;
using Core::Gameplay::Attacker;
using Core::Gameplay::Bullet;
using Core::Gameplay::CanvasInfoPanel;
using Core::Gameplay::EnemyAttack;
using Core::Gameplay::PlayerAttack;
namespace Events = Core::Events;

class FightTest : public ::testing::Test {
protected:
    FightTest() { Events::EventAggregator::Subscribe<Events::FinishFightEvent>(this, &FightTest::OnFinish); }

    // A soldier from the shipped templates, standing at `position` on the arena's ground.
    template <class F>
    F& Spawn(const std::string& name, glm::vec3 position) {
        Engine::GameObject& made = scene.loader.Instantiate(scene.world, scene.loader.LoadTemplate("soldiers/" + name));
        made.transform().SetPosition(position);
        return *made.template GetComponent<F>();
    }
    void OnFinish(const void* sender, const Events::FinishFightEvent& e) {
        reports.push_back(e.Win);
        reporters.push_back(sender);
    }
    static bool Bool(const Attacker& a, const char* name) { return a.GetComponent<Engine::Animator>()->GetBool(name); }

    ArenaScene scene;
    std::vector<bool> reports;
    std::vector<const void*> reporters;
};

TEST_F(FightTest, AGreenBeatsTwoRedsWithHitPointsToSpare) {
    scene.content->Write("test/Duel.json", R"({"name": "Duel",
        "components": [{"type": "BattelTestScena", "fields": {
            "_enemyAttacks": [{"object": "RedA"}, {"object": "RedB"}],
            "_playerAttacks": [{"object": "Green"}]}}],
        "children": [
            {"template": "soldiers/PlayerGreen", "name": "Green", "position": [0, 0, 0]},
            {"template": "soldiers/EnemyRed", "name": "RedA", "position": [-0.5, 0, 3]},
            {"template": "soldiers/EnemyRed", "name": "RedB", "position": [0.5, 0, 3]}]})");
    Engine::GameObject& duel = scene.loader.Instantiate(scene.world, scene.loader.LoadTemplate("test/Duel"));
    duel.GetComponent<::Test::BattelTestScena>()->StartBattle();
    ASSERT_TRUE(scene.RunUntil([&] { return !reports.empty(); }, 30.0f));

    const PlayerAttack& green = *duel.transform().Find("Green")->gameObject().GetComponent<PlayerAttack>();
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_FALSE(green.IsDead());
    EXPECT_GT(green.Hp(), 25.0f * 0.4f);  // more than 40 % left: clearly, not narrowly
    EXPECT_TRUE(duel.transform().Find("RedA")->gameObject().GetComponent<EnemyAttack>()->IsDead());
    EXPECT_TRUE(duel.transform().Find("RedB")->gameObject().GetComponent<EnemyAttack>()->IsDead());
    // The health bar shows the share left.
    EXPECT_NEAR(green.Panel()->FillAmount(), green.Hp() / 25.0f, 1e-4f);
    EXPECT_FALSE(green.Panel()->IsShown());  // hidden once it found nobody
    EXPECT_TRUE(Bool(green, "IsIdel"));
}

TEST_F(FightTest, ABlowBelowZeroLandsTheFighterDiesInItsNextFrameAndTheNextBlowMisses) {
    EnemyAttack& enemy = Spawn<EnemyAttack>("EnemyRed", {0, 0, 45});
    EXPECT_TRUE(enemy.ApplyDamage(9.0f));
    EXPECT_TRUE(enemy.ApplyDamage(5.0f));
    EXPECT_FLOAT_EQ(enemy.Hp(), -4.0f);
    EXPECT_FALSE(enemy.IsDead());

    scene.Frames(1);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_FALSE(enemy.GetComponent<Engine::BoxCollider>()->enabled());
    EXPECT_FALSE(enemy.ApplyDamage(5.0f));
    EXPECT_FLOAT_EQ(enemy.Hp(), -4.0f);
    EXPECT_TRUE(enemy.GetComponent<Engine::Animator>()->IsTriggerSet("isDead"));
    EXPECT_TRUE(scene.log.Contains(Engine::LogLevel::Info, "obget t   ===  EnemyRed"));
    EXPECT_TRUE(scene.log.Contains(Engine::LogLevel::Info, "Enemy dead"));
}

TEST_F(FightTest, APlayerFighterLogsItsHitPointsBeforeEveryBlow) {
    PlayerAttack& player = Spawn<PlayerAttack>("PlayerRed", {0, 0, 45});
    player.ApplyDamage(3.0f);
    player.ApplyDamage(3.0f);
    EXPECT_TRUE(scene.log.Contains(Engine::LogLevel::Info, "Hp Player =10"));
    EXPECT_TRUE(scene.log.Contains(Engine::LogLevel::Info, "Hp Player =7"));
}

TEST_F(FightTest, AnArcherWhoseTargetDiesDuringItsWaitMissesAndLooksAgain) {
    PlayerAttack& archer = Spawn<PlayerAttack>("PlayerArcherRed", {0, 0, 42});
    EnemyAttack& target = Spawn<EnemyAttack>("EnemyRed", {0, 0, 45});
    scene.Frames(1);
    archer.StartAttck();
    scene.Frames(1);  // one candidate: one frame of choosing
    ASSERT_EQ(archer.CurrentTarget(), &target.gameObject());
    ASSERT_TRUE(scene.RunUntil([&] { return scene.world.Find("Arrow") != nullptr; }, 1.0f));  // the shot leaves
    EXPECT_TRUE(Bool(archer, "IsShoot") == false);
    const Engine::Ref<Engine::GameObject> arrow(scene.world.Find("Arrow"));

    target.ApplyDamage(100.0f);  // killed by someone else while the shot flies
    ASSERT_TRUE(scene.RunUntil([&] { return !reports.empty(); }, 1.0f));
    EXPECT_FLOAT_EQ(target.Hp(), -90.0f);  // the archer's own shot changed nothing
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(archer.CurrentTarget(), nullptr);
    // The arrow landed, played a hit effect and is gone 0.2 s later.
    scene.Frames(30);
    EXPECT_FALSE(arrow);
}

TEST_F(FightTest, OfTwoOpponentsAtOneDistanceTheOneTheSearchFoundFirstIsChosen) {
    for (bool leftFirst : {true, false}) {
        ArenaScene fresh;
        auto spawn = [&](float x) -> EnemyAttack& {
            Engine::GameObject& made =
                fresh.loader.Instantiate(fresh.world, fresh.loader.LoadTemplate("soldiers/EnemyRed"));
            made.transform().SetPosition({x, 0, 45});
            return *made.GetComponent<EnemyAttack>();
        };
        EnemyAttack& first = spawn(leftFirst ? -2.0f : 2.0f);
        spawn(leftFirst ? 2.0f : -2.0f);
        Engine::GameObject& made =
            fresh.loader.Instantiate(fresh.world, fresh.loader.LoadTemplate("soldiers/PlayerArcherRed"));
        made.transform().SetPosition({0, 0, 45});
        PlayerAttack& archer = *made.GetComponent<PlayerAttack>();
        fresh.Frames(1);
        archer.StartAttck();
        fresh.Frames(2);
        EXPECT_EQ(archer.CurrentTarget(), &first.gameObject()) << leftFirst;
    }
}

TEST_F(FightTest, AFighterWithNobodyWithinSevenUnitsReportsTheEndAtOnce) {
    EnemyAttack& enemy = Spawn<EnemyAttack>("EnemyRed", {0, 0, 50});
    Spawn<PlayerAttack>("PlayerRed", {0, 0, 42.7f});  // its collider 7.1 away
    scene.Frames(1);
    enemy.StartAttck();
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(reporters, std::vector<const void*>{static_cast<const Attacker*>(&enemy)});
    EXPECT_TRUE(Bool(enemy, "IsIdel"));
    EXPECT_FALSE(Bool(enemy, "IsHit"));
    EXPECT_FALSE(enemy.Panel()->IsShown());
    EXPECT_TRUE(scene.log.Contains(Engine::LogLevel::Info, "!!!!!!!!!!!!!!!!!!!All Player deat!!!!!!!!!!!!!!!!!!!!"));
}

TEST_F(FightTest, InfantryWalkUpToTheTargetAndStrikeEveryHalfSecond) {
    PlayerAttack& player = Spawn<PlayerAttack>("PlayerRed", {0, 0, 42});
    EnemyAttack& dummy = Spawn<EnemyAttack>("EnemyRed", {0, 0, 44});
    dummy.SetEnemyParams(1000.0f, 0.0f);
    scene.Frames(1);
    player.StartAttck();
    // 2 units at 2 units a second, less the two half-widths of the colliders: contact within a second.
    ASSERT_TRUE(scene.RunUntil([&] { return dummy.Hp() < 1000.0f; }, 1.0f));
    EXPECT_TRUE(Bool(player, "isFight"));
    const float first = dummy.Hp();
    scene.RunUntil([] { return false; }, 2.0f);
    EXPECT_FLOAT_EQ(first - dummy.Hp(), 4 * 2.0f);  // four more blows of 2 in two seconds

    dummy.ApplyDamage(10000.0f);
    ASSERT_TRUE(scene.RunUntil([&] { return !reports.empty(); }, 1.0f));
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_FALSE(Bool(player, "IsHitLeg"));  // reset after the last blow's wait
    EXPECT_FALSE(Bool(player, "isFight"));
    EXPECT_TRUE(scene.log.Contains(Engine::LogLevel::Info, "Attake Player == 2"));
    EXPECT_TRUE(scene.log.Contains(Engine::LogLevel::Info, "Enemy Fond infantryman"));
}

// One fighter in a ring of touching opponents that fall to its third blow and strike back for
// nothing: however many contacts begin around it as they fall, it lands one blow at a time, at
// least half a second apart.
TEST(BlowCadence, NoFighterStrikesMoreOftenThanOnceEveryHalfSecond) {
    struct Case {
        const char* fighter;
        const char* opponent;
        int opponents;
    };
    const Case cases[] = {
        {"PlayerRed", "EnemyRed", 1},          {"PlayerRed", "EnemyRed", 3},       {"PlayerRed", "EnemyRed", 10},
        {"EnemyPink", "PlayerRed", 1},         {"EnemyPink", "PlayerRed", 3},      {"EnemyPink", "PlayerRed", 10},
        {"PlayerArcherRed", "EnemyRed", 1},    {"PlayerArcherRed", "EnemyRed", 3}, {"PlayerArcherRed", "EnemyRed", 10},
        {"EnemyArcherGreen", "PlayerRed", 10},
    };
    constexpr float kBlowInterval = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fighter) + " against " + std::to_string(c.opponents));
        ArenaScene scene;
        auto spawn = [&](const char* name, glm::vec3 at, float hp, float damage) -> Attacker& {
            Engine::GameObject& made =
                scene.loader.Instantiate(scene.world, scene.loader.LoadTemplate(std::string("soldiers/") + name));
            made.transform().SetPosition(at);
            if (auto* enemy = made.GetComponent<EnemyAttack>()) {
                enemy->SetEnemyParams(hp, damage);
            } else {
                made.GetComponent<PlayerAttack>()->SetPlayerParams(hp, damage);
            }
            return *made.GetComponent<Attacker>();
        };
        const glm::vec3 centre{0.0f, 0.0f, 44.0f};
        constexpr float kDamage = 1.0f;
        Attacker& fighter = spawn(c.fighter, centre, 1000.0f, kDamage);
        std::vector<Attacker*> ring;
        for (int i = 0; i < c.opponents; ++i) {
            // Overlapping the fighter's 0.4-wide box from every side.
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(c.opponents);
            ring.push_back(&spawn(c.opponent, centre + 0.3f * glm::vec3(std::cos(angle), 0.0f, std::sin(angle)),
                                  3 * kDamage, 0.0f));
        }
        // Started before the first physics step, so the touching pairs begin as contacts.
        fighter.StartAttck();
        for (Attacker* opponent : ring) {
            opponent->StartAttck();
        }
        auto strikes = [&] {
            float lost = 0.0f;
            for (const Attacker* opponent : ring) {
                lost += 3 * kDamage - opponent->Hp();
            }
            return static_cast<int>(lost / kDamage + 0.5f);
        };
        std::vector<double> times;  // when each blow landed
        const auto allDead = [&] {
            return std::all_of(ring.begin(), ring.end(), [](const Attacker* a) { return a->IsDead(); });
        };
        for (int frame = 0; frame < 60 * 30 && !allDead(); ++frame) {
            scene.Frames(1);
            for (int landed = strikes(); static_cast<int>(times.size()) < landed;) {
                times.push_back(scene.world.time().time());
            }
        }
        ASSERT_TRUE(allDead()) << "the fight did not end";
        EXPECT_EQ(times.size(), 3u * c.opponents);
        double shortest = 1e9;
        for (std::size_t i = 1; i < times.size(); ++i) {
            shortest = std::min(shortest, times[i] - times[i - 1]);
        }
        const double span = times.back() - times.front();
        EXPECT_GE(shortest, kBlowInterval - 1e-4) << (times.size() - 1) / span << " strikes a second";
    }
}

TEST_F(FightTest, InfantryTouchingAnotherOpponentOnTheWayStrikeTheChosenTarget) {
    PlayerAttack& player = Spawn<PlayerAttack>("PlayerRed", {0, 0, 42});
    EnemyAttack& chosen = Spawn<EnemyAttack>("EnemyRed", {0, 0, 46});
    EnemyAttack& bystander = Spawn<EnemyAttack>("EnemyRed", {5, 0, 42});  // farther: not chosen
    chosen.SetEnemyParams(1000.0f, 0.0f);
    scene.Frames(1);
    player.StartAttck();
    scene.Frames(2);  // two candidates: two frames of choosing
    ASSERT_EQ(player.CurrentTarget(), &chosen.gameObject());
    bystander.transform().SetPosition({0, 0, 43.2f});  // now in the way

    ASSERT_TRUE(scene.RunUntil([&] { return Bool(player, "isFight"); }, 1.0f));
    scene.Frames(1);
    EXPECT_EQ(player.CurrentTarget(), &chosen.gameObject());
    EXPECT_LT(chosen.Hp(), 1000.0f);
    EXPECT_FLOAT_EQ(bystander.Hp(), 10.0f);
}

TEST_F(FightTest, AnEnemyLeavesIsHitLegOnAfterEachBlow) {
    EnemyAttack& enemy = Spawn<EnemyAttack>("EnemyRed", {0, 0, 44});
    PlayerAttack& dummy = Spawn<PlayerAttack>("PlayerRed", {0, 0, 43.0f});
    dummy.SetPlayerParams(1000.0f, 0.0f);
    scene.Frames(1);
    enemy.StartAttck();
    ASSERT_TRUE(scene.RunUntil([&] { return dummy.Hp() <= 1000.0f - 2 * 2.0f; }, 3.0f));
    scene.RunUntil([] { return false; }, 0.55f);
    EXPECT_TRUE(Bool(enemy, "IsHitLeg"));
    EXPECT_TRUE(scene.log.Contains(Engine::LogLevel::Info, "player Fond infantryman"));
}

TEST_F(FightTest, TheLastTwoFightersFallingTogetherStillEndTheFightAsALoss) {
    PlayerAttack& player = Spawn<PlayerAttack>("PlayerRed", {0, 0, 43});
    EnemyAttack& enemy = Spawn<EnemyAttack>("EnemyRed", {0, 0, 44});
    player.SetPlayerParams(2.0f, 5.0f);
    enemy.SetEnemyParams(2.0f, 5.0f);
    scene.Frames(1);
    player.StartAttck();
    enemy.StartAttck();
    ASSERT_TRUE(scene.RunUntil([&] { return player.IsDead() && enemy.IsDead(); }, 3.0f));
    scene.Frames(60);
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_TRUE(scene.log.Contains(Engine::LogLevel::Info, "Both sides fell together; the fight is lost"));
}

TEST_F(FightTest, TwoFightersFallingTogetherEndNothingWhileAPairFarAwayStillFights) {
    PlayerAttack& player = Spawn<PlayerAttack>("PlayerRed", {0, 0, 43});
    EnemyAttack& enemy = Spawn<EnemyAttack>("EnemyRed", {0, 0, 44});
    player.SetPlayerParams(2.0f, 5.0f);
    enemy.SetEnemyParams(2.0f, 5.0f);
    // 20 units off, out of every search radius of the first pair: blows that never hurt.
    PlayerAttack& farPlayer = Spawn<PlayerAttack>("PlayerRed", {20, 0, 43});
    EnemyAttack& farEnemy = Spawn<EnemyAttack>("EnemyRed", {20, 0, 44});
    farPlayer.SetPlayerParams(1000.0f, 0.0f);
    farEnemy.SetEnemyParams(1000.0f, 0.0f);
    // A soldier that never joined the fight stands beside the far pair.
    Spawn<PlayerAttack>("PlayerRed", {22, 0, 43});
    scene.Frames(1);
    for (Attacker* fighter : std::initializer_list<Attacker*>{&player, &enemy, &farPlayer, &farEnemy}) {
        fighter->StartAttck();
    }
    ASSERT_TRUE(scene.RunUntil([&] { return player.IsDead() && enemy.IsDead(); }, 3.0f));
    scene.Frames(60);
    EXPECT_EQ(reports, std::vector<bool>{});

    // Now the far pair falls together too: they were the last fighters, so the fight ends once,
    // lost; the soldier outside the fight changes nothing.
    farPlayer.ApplyDamage(2000.0f);
    farEnemy.ApplyDamage(2000.0f);
    scene.Frames(60);
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST(HealthPanel, TheBarShowsTheShareOfHitPointsLeft) {
    ArenaScene scene;
    Engine::GameObject& made = scene.loader.Instantiate(scene.world, scene.loader.LoadTemplate("soldiers/EnemyRed"));
    EnemyAttack& enemy = *made.GetComponent<EnemyAttack>();
    enemy.StartAttck();  // nobody around: shown, then hidden again at once
    CanvasInfoPanel& panel = *enemy.Panel();
    EXPECT_FALSE(panel.IsShown());
    panel.Show();
    panel.Show();
    EXPECT_TRUE(panel.IsShown());
    const auto shown = std::count_if(scene.log.Lines().begin(), scene.log.Lines().end(),
                                     [](const auto& line) { return line.text == "Panel is Showw!!!!!!!!!!!!!!!!!"; });
    EXPECT_EQ(shown, 3);  // once at the start, twice here
    for (int i = 0; i < 3; ++i) {
        enemy.ApplyDamage(2.0f);
    }
    EXPECT_NEAR(panel.FillAmount(), 0.4f, 1e-5f);
    enemy.ApplyDamage(100.0f);  // the last blow overshoots: the bar stops at 0
    EXPECT_FLOAT_EQ(panel.FillAmount(), 0.0f);
}

TEST(HealthPanel, ThePanelHoldsTheCameraRigsOrientationFromItsCreation) {
    ArenaScene scene;
    Engine::GameObject& made = scene.loader.Instantiate(scene.world, scene.loader.LoadTemplate("soldiers/PlayerRed"));
    CanvasInfoPanel& panel = *made.GetComponent<PlayerAttack>()->Panel();
    scene.world.Find("CameraRig")->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});  // the rig turns later
    made.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    scene.Frames(1);
    const glm::vec3 held = panel.transform().eulerAngles();
    EXPECT_NEAR(held.x, 32.37f, 1e-3f);
    EXPECT_NEAR(held.y, 0.0f, 1e-3f);
}

TEST(HealthPanel, ThePanelKeepsThatOrientationWhateverTurnsItOrItsFighter) {
    ArenaScene scene;
    Engine::GameObject& made = scene.loader.Instantiate(scene.world, scene.loader.LoadTemplate("soldiers/PlayerRed"));
    Engine::Transform& panel = made.GetComponent<PlayerAttack>()->Panel()->transform();
    scene.Frames(1);
    const glm::quat held = panel.rotation();
    struct Turn {
        const char* what;
        Engine::Transform* turned;
        glm::vec3 euler;
    };
    const Turn turns[] = {
        {"nothing", nullptr, {}},
        {"the fighter", &made.transform(), {0.0f, 90.0f, 0.0f}},
        {"the fighter again", &made.transform(), {0.0f, 200.0f, 0.0f}},
        {"the panel itself", &panel, {10.0f, 45.0f, 0.0f}},
        {"nothing after that", nullptr, {}},
    };
    for (const Turn& turn : turns) {
        if (turn.turned != nullptr) {
            turn.turned->SetEulerAngles(turn.euler);
        }
        scene.Frames(1);
        EXPECT_LT(glm::length(glm::vec4(panel.rotation().x - held.x, panel.rotation().y - held.y,
                                        panel.rotation().z - held.z, panel.rotation().w - held.w)),
                  1e-5f)
            << "after turning " << turn.what;
    }
}

TEST(HealthPanel, AFighterStartedWithNoHitPointsDiesInItsFirstFrameAndTakesNoBlows) {
    ArenaScene scene;
    Engine::GameObject& made = scene.loader.Instantiate(scene.world, scene.loader.LoadTemplate("soldiers/EnemyRed"));
    EnemyAttack& enemy = *made.GetComponent<EnemyAttack>();
    enemy.SetEnemyParams(0.0f, 1.0f);
    enemy.StartAttck();
    EXPECT_FALSE(enemy.ApplyDamage(1.0f));
    EXPECT_FLOAT_EQ(enemy.Panel()->FillAmount(), 1.0f);
    scene.Frames(1);
    EXPECT_TRUE(enemy.IsDead());
}

TEST(Projectile, ALandingPlaysOneOfItsTwoHitEffects) {
    ArenaScene scene;
    Engine::GameObject& arrow = scene.loader.Instantiate(scene.world, scene.loader.LoadTemplate("soldiers/Arrow"));
    Bullet& bullet = *arrow.GetComponent<Bullet>();
    int played[2] = {0, 0};
    for (int i = 0; i < 40; ++i) {
        for (auto& e : bullet.Effects()) {
            e->Stop();
        }
        bullet.AttackEfact();
        for (int k = 0; k < 2; ++k) {
            played[k] += bullet.Effects()[k]->isPlaying() ? 1 : 0;
        }
    }
    EXPECT_EQ(played[0] + played[1], 40);
    EXPECT_GT(played[0], 0);
    EXPECT_GT(played[1], 0);
}

}  // namespace
