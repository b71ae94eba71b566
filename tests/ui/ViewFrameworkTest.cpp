/*
 * Tests the view registry and the life cycle of a view, using a view class that records its hooks
 * and registers itself on waking. Views are configured while detached and then added to a world,
 * which wakes them and so triggers registration. The registry is reached through static calls and
 * keyed by view class, so the tests observe it through lookups and captured error logs. Hook order
 * is checked by comparing the whole recorded list after each stage.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "ui/UIManager.h"
#include "ui/ViewKinds.h"

namespace {

using Core::UI::UIManager;
using Engine::LogLevel;
using ::testing::ElementsAre;

// Records its hooks; registers itself like the game's views.
class RecordingView : public Core::UI::BaseScreenView {
public:
    Core::UI::ScreenType Type() const override { return Core::UI::ScreenType::Lobby; }
    // Outside the view, so that it outlives the view's destruction.
    std::vector<std::string>* hooks = nullptr;

protected:
    // Registration happens in the hook, so a view can be looked up as soon as it has been added to
    // a world.
    void OnAwake() override {
        Record("OnAwake");
        UIManager::RegisterView<RecordingView>(this);
    }
    void OnStart() override { Record("OnStart"); }
    void OnShow() override { Record("OnShow"); }
    void OnHide() override { Record("OnHide"); }
    void OnDestroyInner() override { Record("OnDestroyInner"); }

private:
    void Record(const char* hook) {
        // Tests that don't look at hooks pass no list, and then nothing is recorded.
        if (hooks != nullptr) {
            hooks->push_back(hook);
        }
    }
};

// Never added to a world, so it serves as the class that the registry doesn't know.
class OtherView : public Core::UI::BaseScreenView {
public:
    Core::UI::ScreenType Type() const override { return Core::UI::ScreenType::Game; }
};

// A view whose `_hideOnAwake` is set through its authored fields before it wakes, as a layout sets it.
RecordingView& MakeView(Engine::World& world, const std::string& name, bool hideOnAwake,
                        std::vector<std::string>* hooks = nullptr) {
    // The object stays detached until the flag and the hook list are set. Adding it wakes the
    // view, so anything set later would miss the first hooks.
    auto object = std::make_unique<Engine::GameObject>(name);
    auto& view = object->AddComponent<RecordingView>();
    struct HideOnAwake {
        bool value;
        void operator()(const char* field, bool& target) const {
            if (std::string(field) == "_hideOnAwake") {
                target = value;
            }
        }
    } setter{hideOnAwake};
    view.Authored(setter);
    view.hooks = hooks;
    world.Add(std::move(object));
    return view;
}

TEST(ViewRegistry, TheFirstViewOfAClassStaysRegisteredAndASecondIsLogged) {
    Engine::World world;
    Engine::LogCapture log;
    RecordingView& first = MakeView(world, "First", false);
    RecordingView& second = MakeView(world, "Second", false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "View RecordingView already exist"));
    // One error in total: the first view registers silently and just the second is reported.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(UIManager::GetView<RecordingView>(), &first);
    EXPECT_NE(UIManager::GetView<RecordingView>(), &second);
}

TEST(ViewRegistry, ALookupBeforeRegistrationAnswersNoneAndALaterOneFindsTheView) {
    Engine::World world;
    Engine::LogCapture log;
    EXPECT_EQ(UIManager::GetView<RecordingView>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "View RecordingView did not exist"));
    RecordingView& view = MakeView(world, "View", false);
    EXPECT_EQ(UIManager::GetView<RecordingView>(), &view);

    log.Clear();
    UIManager::UnregisterView<OtherView>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "View OtherView did not exist"));
    UIManager::UnregisterView<RecordingView>();
    EXPECT_EQ(UIManager::FindView<RecordingView>(), nullptr);
    // The count restarted at Clear, so the single error is the one for OtherView. Unregistering
    // RecordingView and the FindView that misses add none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "FindView looks quietly";
}

TEST(ViewRegistry, OneRegistryServesTheProcessWhicheverInstanceIsReached) {
    Engine::World world;
    RecordingView& early = MakeView(world, "Early", false);
    Engine::GameObject* made = world.Find("UIManager");
    ASSERT_NE(made, nullptr) << "a view that registers first makes the registry";
    // A second registry component in the same world must not start an empty registry of its own: a
    // lookup through it still finds the early view.
    UIManager& sceneRegistry = world.CreateGameObject("SceneRegistry").AddComponent<UIManager>();
    EXPECT_EQ(sceneRegistry.GetView<RecordingView>(), &early) << "the scene's own registry is never recorded";
}

TEST(ViewRegistry, ADestroyedViewCountsAsGoneSoItsRebuiltScreenRegisters) {
    Engine::World world;
    Engine::LogCapture log;
    RecordingView& old = MakeView(world, "Old", false);
    // The view is destroyed without an explicit UnregisterView. Its stale entry must not block the
    // new view or cause an "already exist" error.
    world.DestroyImmediate(old.gameObject());
    RecordingView& rebuilt = MakeView(world, "Rebuilt", false);
    EXPECT_EQ(UIManager::GetView<RecordingView>(), &rebuilt);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(BaseView, AViewHiddenOnCreationIsRegisteredAndHiddenAndHidesBeforeItsAwakeHook) {
    std::vector<std::string> hooks;  // outlives the world, which destroys the view
    Engine::World world;
    RecordingView& view = MakeView(world, "Hidden", true, &hooks);
    // Hiding comes first, yet the awake hook still runs, and that hook is what registers the view.
    EXPECT_THAT(hooks, ElementsAre("OnHide", "OnAwake"));
    EXPECT_FALSE(view.gameObject().activeSelf());
    EXPECT_EQ(UIManager::GetView<RecordingView>(), &view);
    world.Frame(1.0 / 60.0);
    EXPECT_THAT(hooks, ElementsAre("OnHide", "OnAwake")) << "no first frame while hidden";

    view.Show();
    world.Frame(1.0 / 60.0);
    view.Hide();
    world.DestroyImmediate(view.gameObject());
    // OnStart waits for the first frame in which the view is active, so it follows OnShow here
    // although the view woke long before. Destroying an already hidden view adds no second OnHide.
    EXPECT_THAT(hooks, ElementsAre("OnHide", "OnAwake", "OnShow", "OnStart", "OnHide", "OnDestroyInner"));
}

TEST(BaseView, ShowAndHideSwitchTheObjectAndAnswerWhatTheViewIs) {
    std::vector<std::string> hooks;  // outlives the world, which destroys the view
    Engine::World world;
    RecordingView& view = MakeView(world, "Shown", false, &hooks);
    // A view that starts visible gets no OnShow on waking; that hook belongs to an explicit Show.
    EXPECT_THAT(hooks, ElementsAre("OnAwake"));
    EXPECT_TRUE(view.gameObject().activeSelf());
    view.Hide();
    EXPECT_FALSE(view.gameObject().activeSelf());
    view.Show();
    EXPECT_TRUE(view.gameObject().activeSelf());
    view.Init();
    view.Destroy();
    EXPECT_TRUE(view.gameObject().IsAlive()) << "Destroy of a view does nothing";
    EXPECT_EQ(view.View(), Core::UI::ViewType::Screen);
    EXPECT_FALSE(view.IsActive()) << "the framework never sets IsActive";
}

}  // namespace
