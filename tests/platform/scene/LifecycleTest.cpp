#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "support/Frames.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::World;
using ::testing::ElementsAre;

std::vector<std::string>* gJournal = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string label) : _label(std::move(label)) {}
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onDestroy;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake)
            onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart)
            onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy)
            onDestroy(*this);
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const std::string& what) {
        if (gJournal != nullptr) {
            gJournal->push_back(_label + "." + what);
        }
    }
    std::string _label;
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }
    void Step(int frames = 1) { TestSupport::StepFrames(world, frames); }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    World world;
};

TEST_F(Lifecycle, CallbacksRunInEngineOrderAcrossFrames) {
    GameObject& go = world.CreateGameObject("a");
    go.AddComponent<Recorder>("a");
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("a.Update", "a.LateUpdate"));
    world.Destroy(go);
    EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
    Step();
    EXPECT_THAT(Take(), ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, HierarchyBuiltOutsideTheWorldWakesParentsFirstAndSkipsInactive) {
    auto root = std::make_unique<GameObject>("root");
    root->AddComponent<Recorder>("root");
    GameObject& child = root->CreateChild("child");
    child.AddComponent<Recorder>("child");
    GameObject& hidden = root->CreateChild("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>("hidden");
    EXPECT_TRUE(Take().empty()) << "no callbacks before the hierarchy joins a world";

    world.Add(std::move(root));
    EXPECT_THAT(Take(), ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));
    EXPECT_FALSE(hidden.activeInHierarchy());

    hidden.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("hidden.Awake", "hidden.OnEnable"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndStartWaitsForActivity) {
    GameObject& parent = world.CreateGameObject("p");
    GameObject& child = parent.CreateChild("c");
    auto& recorder = child.AddComponent<Recorder>("c");
    Take();
    parent.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("c.OnDisable"));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    Step(2);
    EXPECT_TRUE(Take().empty()) << "an inactive component neither starts nor updates";
    parent.SetActive(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"));

    recorder.SetEnabled(false);
    recorder.SetEnabled(false);
    Step();
    recorder.SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("c.OnDisable", "c.OnEnable"));
}

TEST_F(Lifecycle, DisabledComponentStillAwakesButNeverEnablesOrStarts) {
    auto detached = std::make_unique<GameObject>("d");
    detached->AddComponent<Recorder>("d").SetEnabled(false);
    world.Add(std::move(detached));
    Step();
    EXPECT_THAT(Take(), ElementsAre("d.Awake"));
}

TEST_F(Lifecycle, RefsReadAsNoneOnceDestroyedAndDestroyIsSafeInsideCallbacks) {
    GameObject& go = world.CreateGameObject("self-destroying");
    auto& recorder = go.AddComponent<Recorder>("s");
    Engine::Ref<GameObject> objectRef(go);
    Engine::Ref<Recorder> componentRef(recorder);
    recorder.onUpdate = [this](Recorder& self) { world.DestroyImmediate(self.gameObject()); };
    Take();
    Step();
    EXPECT_THAT(Take(), ElementsAre("s.Start", "s.Update", "s.OnDisable", "s.OnDestroy"));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    GameObject& go = world.CreateGameObject("o");
    auto& a = go.AddComponent<Recorder>("a");
    go.AddComponent<Recorder>("b");
    Step();
    Take();
    world.Destroy(a);
    Step();
    EXPECT_THAT(Take(),
                ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(go.components().size(), 1u);
    EXPECT_EQ(world.LiveComponentCount(), 1u);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    GameObject& go = world.CreateGameObject("later");
    Engine::Ref<GameObject> ref(go);
    world.Destroy(go, 0.5f);
    Step(29);
    EXPECT_TRUE(ref);
    Step(1);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, OnDestroyMayDestroyOthersAndComponentsAddedMidFrameStartNextFrame) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    auto& ra = a.AddComponent<Recorder>("a");
    b.AddComponent<Recorder>("b");
    Engine::Ref<GameObject> bRef(b);
    ra.onDestroy = [&](Recorder&) { world.Destroy(*bRef); };
    ra.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        self.gameObject().AddComponent<Recorder>("late");
    };
    Step();
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                                    "late.Awake", "late.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("late.Start", "a.Update", "b.Update", "late.Update", "a.LateUpdate", "b.LateUpdate",
                                    "late.LateUpdate"));
    world.Destroy(a);
    Step();
    Take();
    EXPECT_FALSE(bRef) << "destroyed from a's OnDestroy in the same frame";
}

// Components with only one of the two hooks, or neither, among full ones: each hook still
// reaches exactly the components that have it, in waking order, as others come, go, switch off
// and on.
class UpdateOnly : public Component {
protected:
    void Update() override { gJournal->push_back(gameObject().name() + ".Update"); }
};
class LateUpdateOnly : public Component {
protected:
    void LateUpdate() override { gJournal->push_back(gameObject().name() + ".LateUpdate"); }
};
class Quiet : public Component {};

TEST_F(Lifecycle, EachHookReachesTheComponentsThatHaveItInWakingOrder) {
    GameObject& a = world.CreateGameObject("a");
    a.AddComponent<Recorder>("a");
    world.CreateGameObject("q").AddComponent<Quiet>();
    auto& u = world.CreateGameObject("u").AddComponent<UpdateOnly>();
    world.CreateGameObject("l").AddComponent<LateUpdateOnly>();
    Step();
    Take();
    Step();
    EXPECT_THAT(Take(), ElementsAre("a.Update", "u.Update", "a.LateUpdate", "l.LateUpdate"));

    world.Destroy(a);
    u.SetEnabled(false);
    world.CreateGameObject("q2").AddComponent<Quiet>();
    world.CreateGameObject("b").AddComponent<Recorder>("b");
    Step();
    Take();
    Step();
    EXPECT_THAT(Take(), ElementsAre("b.Update", "l.LateUpdate", "b.LateUpdate"));
    u.SetEnabled(true);
    Step(2);
    EXPECT_THAT(Take(), ElementsAre("u.Update", "b.Update", "l.LateUpdate", "b.LateUpdate", "u.Update", "b.Update",
                                    "l.LateUpdate", "b.LateUpdate"));
}

TEST_F(Lifecycle, ApplicationPauseAndQuitReachActiveComponents) {
    world.CreateGameObject("on").AddComponent<Recorder>("on");
    GameObject& off = world.CreateGameObject("off");
    off.AddComponent<Recorder>("off");
    off.SetActive(false);
    Take();
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationQuit();
    EXPECT_THAT(Take(), ElementsAre("on.Pause", "on.Resume", "on.Quit"));
}

TEST_F(Lifecycle, AnErrorInACallbackIsLoggedAndTheFrameGoesOn) {
    Engine::LogCapture log;
    auto& bad = world.CreateGameObject("bad").AddComponent<Recorder>("bad");
    world.CreateGameObject("good").AddComponent<Recorder>("good");
    bad.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    Step();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Update of a component on bad failed: boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.LateUpdate"), journal.end());
}

TEST_F(Lifecycle, AFailingEngineSystemIsLoggedAndTheFrameGoesOn) {
    struct Failing : Engine::WorldSystem {
        void BeginFrame(Engine::World&) override { throw 42; }
        void Render(Engine::World&) override { throw std::runtime_error("no screen"); }
    };
    Engine::LogCapture log;
    world.AddSystem<Failing>();
    world.CreateGameObject("good").AddComponent<Recorder>("good");
    Take();
    ASSERT_NO_THROW(Step());
    EXPECT_THAT(Take(), ElementsAre("good.Start", "good.Update", "good.LateUpdate"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "BeginFrame of an engine system failed with an unknown error"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Render of an engine system failed: no screen"));
}

TEST_F(Lifecycle, ComponentsAreFoundOnTheObjectItsChildrenAndItsAncestors) {
    struct Marker : Component {};
    GameObject& root = world.CreateGameObject("root");
    GameObject& mid = root.CreateChild("mid");
    GameObject& leaf = mid.CreateChild("leaf");
    auto& onRoot = root.AddComponent<Marker>();
    auto& onLeaf = leaf.AddComponent<Marker>();
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &onLeaf);
    EXPECT_EQ(mid.GetComponentInParent<Marker>(), &onRoot);
    EXPECT_EQ(mid.GetComponentInChildren<Marker>(), &onLeaf);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
    leaf.SetActive(false);
    EXPECT_EQ(mid.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid.GetComponentInChildren<Marker>(true), &onLeaf);
    EXPECT_EQ(root.transform().Find("mid/leaf"), &leaf.transform());
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
}

}  // namespace

namespace {

struct Tagged {
    virtual ~Tagged() = default;
};
struct Plain : Component {};
struct TaggedPart : Component, Tagged {};  // the interface is not the component's first base
struct TaggedPlain final : Plain, Tagged {};

struct FirstFinal final : Component {};
struct SecondFinal final : Component {};

// A final class is matched by its exact class alone, attached or not: never by a class of the
// same shape, nor a class derived from the one asked for.
TEST_F(Lifecycle, AFinalClassIsFoundByItsExactClassAlone) {
    GameObject& object = world.CreateGameObject("object");
    Plain& plain = object.AddComponent<Plain>();
    TaggedPlain& tagged = object.AddComponent<TaggedPlain>();
    SecondFinal& second = object.AddComponent<SecondFinal>();
    EXPECT_EQ(object.GetComponent<SecondFinal>(), &second);
    EXPECT_EQ(object.GetComponent<FirstFinal>(), nullptr);
    EXPECT_EQ(object.GetComponent<TaggedPlain>(), &tagged);
    EXPECT_EQ(object.GetComponent<Plain>(), &plain);
    FirstFinal& first = object.AddComponent<FirstFinal>();
    EXPECT_EQ(object.GetComponent<FirstFinal>(), &first);
    EXPECT_EQ(object.GetComponents<SecondFinal>().size(), 1u);
    EXPECT_TRUE(tagged.IsExactly<TaggedPlain>());
    EXPECT_FALSE(tagged.IsExactly<Plain>());
    EXPECT_FALSE(plain.IsExactly<TaggedPlain>());

    const FirstFinal loose;  // on no object yet
    EXPECT_TRUE(loose.IsExactly<FirstFinal>());
    EXPECT_FALSE(loose.IsExactly<SecondFinal>());
}

// The searches by type follow objects as they come and go after the first search, in waking
// order, through interfaces as well, and never hand back what is destroyed or inactive.
TEST_F(Lifecycle, SearchesByTypeFollowComponentsAsTheyComeAndGo) {
    GameObject& a = world.CreateGameObject("a");
    Plain& first = a.AddComponent<Plain>();
    EXPECT_THAT(world.FindObjectsOfType<Plain>(), ElementsAre(&first));
    EXPECT_TRUE(world.FindObjectsOfType<Tagged>().empty());

    GameObject& b = world.CreateGameObject("b");
    TaggedPart& part = b.AddComponent<TaggedPart>();
    TaggedPlain& both = b.AddComponent<TaggedPlain>();
    Plain& last = a.AddComponent<Plain>();
    EXPECT_THAT(world.FindObjectsOfType<Plain>(), ElementsAre(&first, &both, &last));
    EXPECT_THAT(world.FindObjectsOfType<Tagged>(),
                ElementsAre(static_cast<Tagged*>(&part), static_cast<Tagged*>(&both)));
    EXPECT_EQ(world.FindObjectOfType<Tagged>(), static_cast<Tagged*>(&part));

    b.SetActive(false);
    EXPECT_THAT(world.FindObjectsOfType<Plain>(), ElementsAre(&first, &last));
    EXPECT_EQ(world.FindObjectOfType<Tagged>(), nullptr);
    b.SetActive(true);

    world.Destroy(first);
    world.DestroyImmediate(part);
    EXPECT_THAT(world.FindObjectsOfType<Tagged>(), ElementsAre(static_cast<Tagged*>(&both)));
    world.Frame(1.0 / 60.0);
    EXPECT_THAT(world.FindObjectsOfType<Plain>(), ElementsAre(&both, &last));
    world.Destroy(b);
    world.Frame(1.0 / 60.0);
    EXPECT_THAT(world.FindObjectsOfType<Plain>(), ElementsAre(&last));
    EXPECT_TRUE(world.FindObjectsOfType<Tagged>().empty());

    // A component of an object built outside the world is found once the object is added.
    auto built = std::make_unique<GameObject>("built");
    Plain& later = built->AddComponent<Plain>();
    EXPECT_THAT(world.FindObjectsOfType<Plain>(), ElementsAre(&last));
    world.Add(std::move(built));
    EXPECT_THAT(world.FindObjectsOfType<Plain>(), ElementsAre(&last, &later));
}

}  // namespace
