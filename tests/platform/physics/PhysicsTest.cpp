#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/base/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "support/Frames.h"

namespace {

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string>* gJournal = nullptr;

// Writes "<object>.<callback>(<other collider's object>)" for every physics callback it gets.
class ContactRecorder : public Component {
public:
    std::function<void(BoxCollider&)> onTriggerEnter;
    std::function<void(const Collision&)> onCollisionEnter;
    const Collision* lastCollision = nullptr;
    BoxCollider* lastThisCollider = nullptr;
    GameObject* lastOtherObject = nullptr;
    PhysicsBody* lastOtherBody = nullptr;

protected:
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", c.collider);
        lastThisCollider = &c.thisCollider;
        lastOtherObject = &c.gameObject;
        lastOtherBody = c.body;
        if (onCollisionEnter)
            onCollisionEnter(c);
    }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider); }
    void OnTriggerEnter(BoxCollider& other) override {
        Note("TriggerEnter", other);
        if (onTriggerEnter)
            onTriggerEnter(other);
    }
    void OnTriggerExit(BoxCollider& other) override { Note("TriggerExit", other); }

private:
    void Note(const char* what, const BoxCollider& other) {
        if (gJournal != nullptr) {
            gJournal->push_back(gameObject().name() + "." + what + "(" + other.gameObject().name() + ")");
        }
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }

    void Step(int frames = 1) { TestSupport::StepFrames(world, frames); }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // An object with a unit box collider (or `size`) at `position`, recording its callbacks.
    GameObject& Box(const std::string& name, const glm::vec3& position, bool body = false, bool trigger = false,
                    const glm::vec3& size = glm::vec3(1.0f), GameObject* parent = nullptr) {
        GameObject& go = world.CreateGameObject(name, parent);
        go.transform().SetPosition(position);
        if (body) {
            go.AddComponent<PhysicsBody>();
        }
        auto& collider = go.AddComponent<BoxCollider>();
        collider.SetSize(size);
        collider.SetIsTrigger(trigger);
        go.AddComponent<ContactRecorder>();
        return go;
    }
    static BoxCollider& ColliderOf(GameObject& go) { return *go.GetComponent<BoxCollider>(); }

    std::vector<std::string> journal;
    World world;
    Physics& physics = world.AddSystem<Physics>(world);
};

// --- contacts and triggers ------------------------------------------------------------------

TEST_F(PhysicsFixture, ContactBeginsAndEndsOnceForEachSide) {
    GameObject& runner = Box("runner", {5, 0, 0}, true);
    Box("wall", {0, 0, 0});
    Step();
    EXPECT_THAT(Take(), IsEmpty());

    runner.transform().SetPosition({0.9f, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("runner.CollisionEnter(wall)", "wall.CollisionEnter(runner)"));
    Step(3);
    EXPECT_THAT(Take(), IsEmpty()) << "a lasting contact is not reported again";

    runner.transform().SetPosition({1.0f, 0, 0});
    Step();
    EXPECT_THAT(Take(), IsEmpty()) << "touching faces still overlap";

    runner.transform().SetPosition({1.1f, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("runner.CollisionExit(wall)", "wall.CollisionExit(runner)"));
    Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PhysicsFixture, StaticCollidersAndCollidersOfOneBodyNeverMeet) {
    Box("static a", {0, 0, 0});
    Box("static b", {0.5f, 0, 0});
    GameObject& body = Box("body", {10, 0, 0}, true);
    Box("part", {10.5f, 0, 0}, false, false, glm::vec3(1.0f), &body);
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PhysicsFixture, CompoundBodyReportsToTheBodyObject) {
    GameObject& platform = Box("platform", {0, 0, 0}, true);
    GameObject& soldier = Box("soldier", {0, 0, 3}, false, false, glm::vec3(1.0f), &platform);
    GameObject& free = Box("free", {0, 0, 3.5f});
    Step();
    EXPECT_THAT(Take(), ElementsAre("platform.CollisionEnter(free)", "free.CollisionEnter(soldier)"))
        << "the child collider is part of the platform's body, so the platform hears of it";

    auto& onPlatform = *platform.GetComponent<ContactRecorder>();
    EXPECT_EQ(onPlatform.lastThisCollider, &ColliderOf(soldier));
    EXPECT_EQ(onPlatform.lastOtherObject, &free);
    EXPECT_EQ(onPlatform.lastOtherBody, nullptr);
    auto& onFree = *free.GetComponent<ContactRecorder>();
    EXPECT_EQ(onFree.lastOtherObject, &platform) << "the other side is the body's object";
    EXPECT_EQ(onFree.lastOtherBody, platform.GetComponent<PhysicsBody>());

    // A child with a body of its own is a separate body.
    GameObject& rider = Box("rider", {0, 0, -3}, true, false, glm::vec3(1.0f), &platform);
    Box("post", {0, 0, -3.5f});
    Step();
    EXPECT_THAT(Take(), ElementsAre("rider.CollisionEnter(post)", "post.CollisionEnter(rider)"));
    (void)rider;
}

TEST_F(PhysicsFixture, PickingAnObjectUpIntoTheBodyEndsItsPairSilently) {
    GameObject& platform = Box("platform", {0, 0, 0}, true);
    GameObject& free = Box("free", {0, 0, 0.9f});
    Step();
    EXPECT_THAT(Take(), ElementsAre("platform.CollisionEnter(free)", "free.CollisionEnter(platform)"));

    free.SetParent(&platform);
    Box("next", {0, 0, 1.8f});
    Step();
    EXPECT_THAT(Take(), ElementsAre("platform.CollisionEnter(next)", "next.CollisionEnter(free)"))
        << "no exit for the pair that became one body; the picked-up box now finds others for the platform";
}

// A collider keeps the body it found between steps; every change to its hierarchy, its
// ancestors' components or a body's enabled flag finds the body again.
TEST_F(PhysicsFixture, AColliderFollowsItsBodyThroughHierarchyChanges) {
    GameObject& platform = Box("platform", {0, 0, 0}, true);
    GameObject& other = Box("other", {5, 0, 0}, true);
    GameObject& part = Box("part", {0, 0, 3}, false, false, glm::vec3(1.0f), &platform);
    BoxCollider& collider = ColliderOf(part);
    PhysicsBody* platformBody = platform.GetComponent<PhysicsBody>();
    PhysicsBody* otherBody = other.GetComponent<PhysicsBody>();
    Step();
    ASSERT_EQ(collider.attachedBody(), platformBody);

    struct Change {
        const char* what;
        std::function<void()> make;
        std::function<PhysicsBody*()> expected;
    };
    PhysicsBody* ownBody = nullptr;
    const Change changes[] = {
        {"moved under another body", [&] { part.SetParent(&other); }, [&] { return otherBody; }},
        {"that body switched off", [&] { otherBody->SetEnabled(false); }, [] { return nullptr; }},
        {"that body switched on", [&] { otherBody->SetEnabled(true); }, [&] { return otherBody; }},
        {"a body of its own", [&] { ownBody = &part.AddComponent<PhysicsBody>(); }, [&] { return ownBody; }},
        {"its own body destroyed", [&] { world.DestroyImmediate(*ownBody); }, [&] { return otherBody; }},
        {"made a root", [&] { part.SetParent(nullptr); }, [] { return nullptr; }},
        {"back under the platform", [&] { part.SetParent(&platform); }, [&] { return platformBody; }},
        {"the platform's body destroyed", [&] { world.DestroyImmediate(*platformBody); }, [] { return nullptr; }},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_EQ(collider.attachedBody(), change.expected()) << change.what;
        Step();
        EXPECT_EQ(collider.attachedBody(), change.expected()) << change.what << ", after a step";
    }
}

TEST_F(PhysicsFixture, TriggersReportEntryAndExitToBothSides) {
    Box("zone", {0, 0, 0}, false, true, glm::vec3(2.0f));
    GameObject& runner = Box("runner", {0, 0, -5}, true);
    Step();
    runner.transform().SetPosition({0, 0, -1});
    Step();
    EXPECT_THAT(Take(), ElementsAre("zone.TriggerEnter(runner)", "runner.TriggerEnter(zone)"));
    runner.transform().SetPosition({0, 0, 5});
    Step();
    EXPECT_THAT(Take(), ElementsAre("zone.TriggerExit(runner)", "runner.TriggerExit(zone)"));

    // Two triggers meet as well, when one of them is on a body.
    Box("sensor", {0, 0, 0.5f}, true, true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("zone.TriggerEnter(sensor)", "sensor.TriggerEnter(zone)"));
}

TEST_F(PhysicsFixture, TriggerThatSwitchesItselfOffFiresOnce) {
    GameObject& zone = Box("zone", {0, 0, 0}, false, true, glm::vec3(4.0f));
    zone.GetComponent<ContactRecorder>()->onTriggerEnter = [&](BoxCollider&) { ColliderOf(zone).SetEnabled(false); };
    zone.AddComponent<ContactRecorder>();  // a later handler on the zone hears nothing once it is off
    GameObject& platform = Box("platform", {0, 0, -10}, true);
    Box("left", {-1, 0, -10}, false, false, glm::vec3(1.0f), &platform);
    Box("right", {1, 0, -10}, false, false, glm::vec3(1.0f), &platform);
    Step();
    Take();

    platform.transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("zone.TriggerEnter(platform)"))
        << "the other pairs found in the same step are dropped once the zone is off";
    platform.transform().SetPosition({0, 0, 10});
    Step(2);
    EXPECT_THAT(Take(), IsEmpty()) << "a switched-off collider has no exit";
}

TEST_F(PhysicsFixture, AHandlerMayDestroyTheOtherSideAtOnce) {
    GameObject& saw = Box("saw", {0, 0, 0}, false, true);
    saw.GetComponent<ContactRecorder>()->onTriggerEnter = [&](BoxCollider& other) {
        world.DestroyImmediate(other.gameObject());
    };
    Box("soldier", {0, 0, 0.5f}, true);
    Box("second soldier", {0, 0, -0.5f}, true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("saw.TriggerEnter(soldier)", "saw.TriggerEnter(second soldier)"));
    EXPECT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(physics.colliderCount(), 1u);
    Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PhysicsFixture, DisabledAndInactiveCollidersAreIgnoredAndReenablingBeginsAgain) {
    GameObject& fighter = Box("fighter", {0, 0, 0}, true);
    GameObject& enemy = Box("enemy", {0.5f, 0, 0});
    ColliderOf(enemy).SetEnabled(false);
    GameObject& ghost = Box("ghost", {-0.5f, 0, 0});
    ghost.SetActive(false);
    Step();
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(physics.colliderCount(), 1u);

    ColliderOf(enemy).SetEnabled(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("fighter.CollisionEnter(enemy)", "enemy.CollisionEnter(fighter)"));

    // Off and on again between two steps: the contact begins anew, with no exit in between. The
    // fighter now counts as registered after the enemy, so the enemy hears first.
    ColliderOf(fighter).SetEnabled(false);
    ColliderOf(fighter).SetEnabled(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("enemy.CollisionEnter(fighter)", "fighter.CollisionEnter(enemy)"));

    world.Destroy(enemy);
    Step(2);
    EXPECT_THAT(Take(), IsEmpty()) << "a destroyed collider leaves without an exit";
}

TEST_F(PhysicsFixture, OnlyEnabledComponentsHearAndAFailingHandlerDoesNotStopTheStep) {
    LogCapture log;
    GameObject& runner = Box("runner", {0, 0, 0}, true);
    runner.GetComponent<ContactRecorder>()->SetEnabled(false);
    GameObject& wall = Box("wall", {0.5f, 0, 0});
    wall.GetComponent<ContactRecorder>()->onCollisionEnter = [](const Collision&) {
        throw std::runtime_error("broken handler");
    };
    Box("other wall", {-0.5f, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("wall.CollisionEnter(runner)", "other wall.CollisionEnter(runner)"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnCollisionEnter of a component on wall failed: broken handler"));
}

TEST_F(PhysicsFixture, RotatedAndScaledBoxesMeetByTheirTrueShape) {
    // A 4 x 1 x 1 bar turned 45 degrees about y lies along (1, 0, -1): its enclosing box reaches
    // 1.77 out in x and z, the bar itself only along its length.
    GameObject& bar = Box("bar", {0, 0, 0}, false, false, {4, 1, 1});
    bar.transform().SetEulerAngles({0, 45, 0});
    GameObject& probe = Box("probe", {1.6f, 0, 1.6f}, true, false, glm::vec3(0.2f));
    Step();
    EXPECT_THAT(Take(), IsEmpty()) << "inside the bar's enclosing box, off the bar";
    probe.transform().SetPosition({1.2f, 0, -1.2f});
    Step();
    EXPECT_THAT(Take(), ElementsAre("bar.CollisionEnter(probe)", "probe.CollisionEnter(bar)"));

    GameObject& parent = world.CreateGameObject("scaled parent");
    parent.transform().SetLocalScale({3, 3, 3});
    parent.transform().SetPosition({20, 0, 0});
    Box("big", {20, 0, 0}, false, false, glm::vec3(1.0f), &parent);
    Box("near big", {21.4f, 0, 0}, true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("big.CollisionEnter(near big)", "near big.CollisionEnter(big)"))
        << "the parent's scale makes the unit box 3 wide";
}

TEST_F(PhysicsFixture, PhysicsAddedLaterTakesInEnabledColliders) {
    World other;
    GameObject& a = other.CreateGameObject("a");
    a.AddComponent<PhysicsBody>();
    a.AddComponent<BoxCollider>();
    a.AddComponent<ContactRecorder>();
    GameObject& b = other.CreateGameObject("b");
    b.AddComponent<BoxCollider>();
    Physics& late = other.AddSystem<Physics>(other);
    EXPECT_EQ(late.colliderCount(), 2u);
    other.Frame(1.0f / 60.0f);
    EXPECT_THAT(Take(), ElementsAre("a.CollisionEnter(b)"));
}

// Static colliders keep their placement between syncs; each way a static one can change must
// still reach the queries and the step, and only a static one that keeps moving is placed anew
// every sync.
TEST_F(PhysicsFixture, StaticCollidersThatChangeAreFoundWhereTheyNowAre) {
    GameObject& runner = Box("runner", {0, 0, 0}, true);
    GameObject& wall = Box("wall", {0, 0, 5});
    GameObject& holder = world.CreateGameObject("holder");
    holder.transform().SetPosition({0, 0, 20});
    GameObject& post = Box("post", {0, 0, 20}, false, false, glm::vec3(1.0f), &holder);
    Step();
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(physics.restingCount(), 2u);

    wall.transform().SetPosition({0, 0, 0.5f});
    Step();
    EXPECT_THAT(Take(), ElementsAre("runner.CollisionEnter(wall)", "wall.CollisionEnter(runner)"));
    EXPECT_EQ(physics.restingCount(), 2u) << "moved once, the wall rests where it was put";

    wall.transform().SetPosition({0, 0, 9});
    Step();
    EXPECT_THAT(Take(), ElementsAre("runner.CollisionExit(wall)", "wall.CollisionExit(runner)"));
    EXPECT_EQ(physics.restingCount(), 1u) << "moved again, the wall is placed at every sync";

    holder.transform().SetPosition({0, 0, 0.5f});
    Step();
    EXPECT_THAT(Take(), ElementsAre("runner.CollisionEnter(post)", "post.CollisionEnter(runner)"))
        << "a parent's move moves the static collider under it";

    ColliderOf(post).SetCenter({0, 0, 30});
    Step();
    EXPECT_THAT(Take(), ElementsAre("runner.CollisionExit(post)", "post.CollisionExit(runner)"));

    ColliderOf(post).SetCenter({0, 0, 0});
    ColliderOf(post).SetSize(glm::vec3(0.1f));
    holder.transform().SetPosition({0, 0, 0.4f});
    ColliderOf(wall).SetSize(glm::vec3(20.0f));
    RaycastHit hit;
    ASSERT_TRUE(physics.CastRay(Ray{{0, 0, -20}, {0, 0, 1}}, 100.0f, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &ColliderOf(wall)) << "a resize reaches the next query";
    Step();
    EXPECT_THAT(Take(), ElementsAre("runner.CollisionEnter(wall)", "wall.CollisionEnter(runner)",
                                    "runner.CollisionEnter(post)", "post.CollisionEnter(runner)"));

    holder.AddComponent<PhysicsBody>();
    Step();
    EXPECT_THAT(Take(), ElementsAre("wall.CollisionEnter(post)"))
        << "come under a body, the post meets the static wall (the holder hears nothing: no recorder)";
    Box("crate", {0, 0, 0.4f});
    Step();
    EXPECT_THAT(Take(), ElementsAre("runner.CollisionEnter(crate)", "crate.CollisionEnter(runner)",
                                    "crate.CollisionEnter(post)"));
    (void)runner;
}

// --- queries --------------------------------------------------------------------------------

class PhysicsQueries : public PhysicsFixture {
protected:
    // Cells on layer 0 at z = 10, a placed soldier on layer 6 in front of them at z = 5.
    void SetUp() override {
        PhysicsFixture::SetUp();
        Box("cell", {0, 0, 10});
        Box("soldier", {0, 0, 5}).SetLayer(6);
        Box("zone", {0, 0, 2}, false, true).SetLayer(3);
        Step();
    }
    std::string CastName(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int mask,
                         QueryTriggers triggers = QueryTriggers::Collide) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, maxDistance, mask, hit, triggers)) {
            return "none";
        }
        return hit.collider->gameObject().name();
    }
};

TEST_F(PhysicsQueries, RaysReturnTheNearestHitOnTheMaskedLayers) {
    constexpr int kAllButPlaced = -65;  // every layer except 6
    struct Case {
        int mask;
        float maxDistance;
        QueryTriggers triggers;
        const char* expected;
    } cases[] = {
        {Physics::kAllLayers, 100, QueryTriggers::Collide, "zone"},
        {Physics::kAllLayers, 100, QueryTriggers::Ignore, "soldier"},
        {kAllButPlaced, 100, QueryTriggers::Ignore, "cell"},
        {1 << 6, 100, QueryTriggers::Collide, "soldier"},
        {0, 100, QueryTriggers::Collide, "none"},
        {kAllButPlaced & ~(1 << 3), 9.5f, QueryTriggers::Collide, "cell"},  // the cell's face is 9.5 away
        {kAllButPlaced & ~(1 << 3), 9.4f, QueryTriggers::Collide, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CastName({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers), c.expected)
            << "mask " << c.mask << " distance " << c.maxDistance;
    }

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.2f, 0.1f, 0}, {0, 0, 2}, 100, kAllButPlaced, hit, QueryTriggers::Ignore));
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    EXPECT_FLOAT_EQ(hit.point.z, 9.5f);
    EXPECT_FLOAT_EQ(hit.point.x, 0.2f);
}

TEST_F(PhysicsQueries, RaysSkipTheBoxTheyStartInAndFindTurnedBoxes) {
    EXPECT_EQ(CastName({0, 0, 5}, {0, 0, 1}, 100, Physics::kAllLayers), "cell");
    EXPECT_EQ(CastName({0, 0, 0}, {0, 0, -1}, 100, Physics::kAllLayers), "none");
    EXPECT_EQ(CastName({0, 0, 0}, {0, 0, 0}, 100, Physics::kAllLayers), "none") << "no direction";

    GameObject& turned = Box("turned", {10, 0, 0});
    turned.transform().SetEulerAngles({0, 45, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, 100, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &ColliderOf(turned)) << "a collider enabled this frame is found at once";
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(0.5f), 1e-4f) << "the ray meets the turned box's edge";
}

TEST_F(PhysicsQueries, DisabledCollidersAndMovesAfterTheSync) {
    GameObject& soldier = *world.Find("soldier");
    ColliderOf(soldier).SetEnabled(false);
    EXPECT_EQ(CastName({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, QueryTriggers::Ignore), "cell");
    ColliderOf(soldier).SetEnabled(true);
    EXPECT_EQ(CastName({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, QueryTriggers::Ignore), "soldier");

    soldier.transform().SetPosition({50, 0, 5});
    EXPECT_EQ(CastName({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, QueryTriggers::Ignore), "soldier")
        << "queries see the boxes as of the last sync";
    physics.SyncTransforms();
    EXPECT_EQ(CastName({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, QueryTriggers::Ignore), "cell");
}

TEST_F(PhysicsFixture, SphereOverlapIncludesTheRadiusBoundaryInRegistrationOrder) {
    // Unit boxes whose nearest face is exactly 7, or a little more, from the origin.
    GameObject& onBoundary = Box("on boundary", {7.5f, 0, 0});
    Box("just outside", {0, 0, -7.51f});
    GameObject& inside = Box("inside", {0, 3, 0});
    GameObject& placed = Box("placed", {-2, 0, 0});
    placed.SetLayer(6);
    // On the diagonal, turned 45 degrees: a face, not a corner, looks at the origin.
    GameObject& turned = Box("turned", {7.6f, 0, 7.6f});
    turned.transform().SetEulerAngles({0, 45, 0});
    Step();

    auto names = [](const std::vector<BoxCollider*>& found) {
        std::vector<std::string> n;
        for (BoxCollider* c : found)
            n.push_back(c->gameObject().name());
        return n;
    };
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 0}, 7.0f)), ElementsAre("on boundary", "inside", "placed"));
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 0}, 7.0f, -65)), ElementsAre("on boundary", "inside"));
    // That face is 7.6 * sqrt(2) - 0.5 = 10.248 from the origin; unturned, a corner would be at 10.041.
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 0}, 10.25f)),
                ElementsAre("on boundary", "just outside", "inside", "placed", "turned"));
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 0}, 10.24f)),
                ElementsAre("on boundary", "just outside", "inside", "placed"));
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, -1.0f), IsEmpty());

    // Switched off and on again, a collider counts as registered anew: it comes last.
    ColliderOf(onBoundary).SetEnabled(false);
    ColliderOf(onBoundary).SetEnabled(true);
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 0}, 7.0f)), ElementsAre("inside", "placed", "on boundary"));
    (void)inside;
}

TEST(PhysicsWithoutWorld, StaticQueriesNeedTheCurrentWorldsPhysics) {
    World world;
    RaycastHit hit;
    EXPECT_THROW(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers, hit), std::logic_error);
    EXPECT_THROW(Physics::OverlapSphere({0, 0, 0}, 1), std::logic_error);
}

TEST(PhysicsLayers, MaskBitsStandForLayers) {
    EXPECT_TRUE(Physics::InLayerMask(0, 1));
    EXPECT_TRUE(Physics::InLayerMask(31, Physics::kAllLayers));
    EXPECT_FALSE(Physics::InLayerMask(6, -65));
    EXPECT_TRUE(Physics::InLayerMask(7, -65));
    EXPECT_FALSE(Physics::InLayerMask(32, Physics::kAllLayers));
    EXPECT_FALSE(Physics::InLayerMask(-1, Physics::kAllLayers));
}

// --- the grid against brute force -----------------------------------------------------------

// Many boxes of mixed sizes and turns, a few of them huge: every query and every step must find
// exactly what testing all boxes would.
class PhysicsAgainstBruteForce : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        gJournal = nullptr;
        std::uniform_real_distribution<float> coordinate(-30.0f, 30.0f);
        std::uniform_real_distribution<float> side(0.2f, 2.5f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        for (int i = 0; i < 400; ++i) {
            GameObject& go = world.CreateGameObject("box " + std::to_string(i));
            go.transform().SetPosition({coordinate(random), coordinate(random) * 0.2f, coordinate(random)});
            go.transform().SetEulerAngles({angle(random), angle(random), angle(random)});
            if (i % 3 == 0) {
                go.AddComponent<PhysicsBody>();
            }
            auto& c = go.AddComponent<BoxCollider>();
            c.SetSize(i % 50 == 0 ? glm::vec3(60, 0.5f, 3) : glm::vec3(side(random), side(random), side(random)));
            c.SetIsTrigger(i % 7 == 0);
            go.SetLayer(i % 8);
            colliders.push_back(&c);
        }
        for (BoxCollider* c : colliders) {
            boxes.push_back(c->worldBox());
        }
        physics.SyncTransforms();
    }

    std::mt19937 random{1234};
    std::vector<BoxCollider*> colliders;
    std::vector<OrientedBox> boxes;
};

TEST_F(PhysicsAgainstBruteForce, SphereQueriesMatch) {
    std::uniform_real_distribution<float> coordinate(-35.0f, 35.0f);
    std::uniform_real_distribution<float> radius(0.0f, 9.0f);
    for (int q = 0; q < 200; ++q) {
        const glm::vec3 center(coordinate(random), coordinate(random) * 0.2f, coordinate(random));
        const float r = radius(random);
        const int mask = q % 2 == 0 ? Physics::kAllLayers : 0b10110101;
        std::vector<BoxCollider*> expected;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            if (Physics::InLayerMask(colliders[i]->gameObject().layer(), mask) &&
                boxes[i].SquaredDistanceTo(center) <= r * r) {
                expected.push_back(colliders[i]);
            }
        }
        EXPECT_EQ(physics.CollidersInSphere(center, r, mask), expected) << "query " << q;
    }
}

TEST_F(PhysicsAgainstBruteForce, RayQueriesMatch) {
    std::uniform_real_distribution<float> coordinate(-40.0f, 40.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int q = 0; q < 300; ++q) {
        const glm::vec3 origin(coordinate(random), coordinate(random), coordinate(random));
        glm::vec3 direction(unit(random), unit(random) * 0.3f, unit(random));
        if (q % 10 == 0)
            direction = {0, -1, 0};
        direction = glm::normalize(direction);
        const float maxDistance = q % 4 == 0 ? std::numeric_limits<float>::infinity() : 60.0f;
        BoxCollider* expected = nullptr;
        float nearest = maxDistance;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            if (auto t = boxes[i].RayEntry(origin, direction, nearest); t && (expected == nullptr || *t < nearest)) {
                expected = colliders[i];
                nearest = *t;
            }
        }
        RaycastHit hit;
        const bool found = physics.CastRay(Ray{origin, direction}, maxDistance, Physics::kAllLayers, hit);
        ASSERT_EQ(found, expected != nullptr) << "query " << q;
        if (found) {
            EXPECT_EQ(hit.collider, expected) << "query " << q;
            EXPECT_FLOAT_EQ(hit.distance, nearest);
        }
    }
}

// Rounds of moves, some static boxes moved once, some every round: every query after the sync
// finds what testing all boxes where they now stand would.
TEST_F(PhysicsAgainstBruteForce, QueriesMatchAsStaticBoxesMove) {
    std::uniform_real_distribution<float> coordinate(-30.0f, 30.0f);
    for (int round = 0; round < 4; ++round) {
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            if (i % 5 == static_cast<std::size_t>(round) || i % 11 == 0) {
                colliders[i]->transform().SetPosition({coordinate(random), 0.0f, coordinate(random)});
            }
        }
        physics.SyncTransforms();
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            boxes[i] = colliders[i]->worldBox();
        }
        for (int q = 0; q < 50; ++q) {
            const glm::vec3 center(coordinate(random), 0.0f, coordinate(random));
            std::vector<BoxCollider*> expected;
            for (std::size_t i = 0; i < colliders.size(); ++i) {
                if (boxes[i].SquaredDistanceTo(center) <= 9.0f) {
                    expected.push_back(colliders[i]);
                }
            }
            EXPECT_EQ(physics.CollidersInSphere(center, 3.0f, Physics::kAllLayers), expected)
                << "round " << round << ", query " << q;
        }
    }
    EXPECT_LT(physics.restingCount(), colliders.size() * 2u / 3u) << "static boxes moved every round are moving ones";
    EXPECT_GT(physics.restingCount(), 0u);
}

TEST_F(PhysicsAgainstBruteForce, StepFindsEveryPairOnce) {
    struct Counter : Component {
        int begun = 0;
        void OnCollisionEnter(const Collision&) override { ++begun; }
        void OnTriggerEnter(BoxCollider&) override { ++begun; }
    };
    // One receiver per collider side; a body's own object receives for it.
    std::vector<Counter*> counters;
    for (BoxCollider* c : colliders) {
        counters.push_back(&c->gameObject().AddComponent<Counter>());
    }
    int expectedCalls = 0;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            const bool eitherBody = colliders[i]->attachedBody() || colliders[j]->attachedBody();
            if (eitherBody && boxes[i].Overlaps(boxes[j])) {
                expectedCalls += 2;
            }
        }
    }
    ASSERT_GT(expectedCalls, 20) << "the layout should produce contacts";
    Step();
    int calls = 0;
    for (Counter* c : counters)
        calls += c->begun;
    EXPECT_EQ(calls, expectedCalls);
    Step();
    int again = 0;
    for (Counter* c : counters)
        again += c->begun;
    EXPECT_EQ(again, expectedCalls) << "nothing moved, nothing begins again";
}

}  // namespace

// Frames of moves — small steps, jumps across the field, boxes grown and shrunk where they stand,
// a box switched off and on, one sent to a position that is not a number (it meets nothing): after each step the pairs
// begun and not yet ended are exactly the overlapping pairs that testing every two boxes finds.
TEST_F(PhysicsAgainstBruteForce, PairsFollowTheBoxesOverFramesOfMoves) {
    using Key = std::pair<const BoxCollider*, const BoxCollider*>;
    struct Tracker : Component {
        std::set<Key>* open = nullptr;
        const BoxCollider* mine = nullptr;
        void OnCollisionEnter(const Collision& c) override { Toggle(&c.collider, true); }
        void OnCollisionExit(const Collision& c) override { Toggle(&c.collider, false); }
        void OnTriggerEnter(BoxCollider& other) override { Toggle(&other, true); }
        void OnTriggerExit(BoxCollider& other) override { Toggle(&other, false); }
        void Toggle(const BoxCollider* other, bool begins) {
            const Key key{mine, other};
            EXPECT_EQ(open->count(key), begins ? 0u : 1u) << "each side hears a pair begin once and end once";
            if (begins)
                open->insert(key);
            else
                open->erase(key);
        }
    };
    std::set<Key> open;
    for (BoxCollider* c : colliders) {
        auto& tracker = c->gameObject().AddComponent<Tracker>();
        tracker.open = &open;
        tracker.mine = c;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Move {
        int every;  // colliders whose index is a multiple of it move
        glm::vec3 by;
        bool jump;          // to a fresh place instead of by a step
        float grow = 1.0f;  // the size times this, in place
    };
    const std::vector<std::vector<Move>> frames = {
        {{3, {0.3f, 0, 0}, false}},        {{3, {-0.2f, 0, 0.4f}, false}, {6, {0, 0, 0}, true}},
        {{1, {0.5f, 0.1f, -0.5f}, false}}, {{9, {0, 0, 0}, true}, {3, {-1.5f, 0, 0}, false}},
        {{3, {nan, 0, 0}, false}},         {{2, {0.25f, 0, 0.25f}, false}},
        {{4, {0, 0, 0}, false, 3.0f}},     {{4, {0, 0, 0}, false, 0.2f}, {5, {0, 0, 0}, false, 0.5f}},
    };
    std::uniform_real_distribution<float> coordinate(-30.0f, 30.0f);
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        for (const Move& move : frames[frame]) {
            for (std::size_t i = 0; i < colliders.size(); i += static_cast<std::size_t>(move.every)) {
                Transform& t = colliders[i]->transform();
                if (std::isnan(move.by.x) && i != 3) {
                    continue;  // one runaway box only
                }
                t.SetPosition(move.jump ? glm::vec3(coordinate(random), 0, coordinate(random))
                                        : t.position() + move.by);
                if (move.grow != 1.0f) {
                    colliders[i]->SetSize(colliders[i]->size() * move.grow);
                }
            }
        }
        colliders[12]->SetEnabled(frame % 2 == 1);
        Step();
        std::set<Key> expected;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                const BoxCollider* a = colliders[i];
                const BoxCollider* b = colliders[j];
                const bool placed = !std::isnan(a->worldBox().center.x) && !std::isnan(b->worldBox().center.x);
                if (placed && a->isActiveAndEnabled() && b->isActiveAndEnabled() &&
                    (a->attachedBody() || b->attachedBody()) && a->worldBox().Overlaps(b->worldBox())) {
                    expected.insert(Key{a, b});
                    expected.insert(Key{b, a});
                }
            }
        }
        // A pair silently ended (a collider switched off) leaves no exit: forget it here too.
        std::erase_if(open,
                      [&](const Key& k) { return !k.first->isActiveAndEnabled() || !k.second->isActiveAndEnabled(); });
        EXPECT_EQ(open, expected) << "frame " << frame;
        EXPECT_GT(expected.size(), 20u) << "frame " << frame << ": the boxes should meet";
    }
}
