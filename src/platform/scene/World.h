#pragma once
// The world: the scene's root objects, game time, the routine scheduler, the engine systems
// (input, physics, tweens, rendering, ...) and the frame that drives them all. It owns the roots
// and the systems; every other owner is a scene object.
//
// One frame, in this order:
//   1. time advanced             5. routines waiting a frame, seconds or a condition resume
//   2. systems: BeginFrame       6. LateUpdate of components
//      (input sampled)           7. systems: Render
//   3. systems: PhysicsStep      8. routines waiting for the end of the frame resume
//   4. Start of new components,  9. objects and components destroyed at the end of the frame
//      Update of components,        (and those whose delay ran out), then freed
//      systems: Update (tweens)
// An error escaping a component callback is logged with the object's name and the frame goes
// on, so one broken behaviour does not stop the game. One world runs at a time (Current()).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/ComponentIndex.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RoutineScheduler.h"

namespace Engine {

class Component;
class World;

// An engine service that runs at fixed points of the frame. Owned by the world.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeginFrame(World&) {}
    virtual void PhysicsStep(World&) {}
    virtual void Update(World&) {}
    virtual void Render(World&) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the shells and static facilities work on; nullptr when none exists.
    static World* Current();

    GameTime& time() { return _time; }
    const GameTime& time() const { return _time; }
    RoutineScheduler& routines() { return _routines; }

    // A new empty object, a root or the last child of `parent`, awake at once.
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Takes a hierarchy built outside the world, keeping its local placement, and wakes it:
    // Awake and OnEnable for every component of every active object, parents first.
    GameObject& Add(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    // The first active object with this name, searching depth-first from the roots.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Searches by type cost the components of that type only: the world indexes them by type
    // as they wake and retire (ComponentIndex.h). Waking order; live components of active objects.
    template <class T>
    T* FindObjectOfType() const {
        for (const ComponentIndex::Entry& e : _index.Of<T>(_behaviours)) {
            if (e.component != nullptr && IsLiveAndActive(*e.component)) {
                return static_cast<T*>(e.typed);
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> all;
        for (const ComponentIndex::Entry& e : _index.Of<T>(_behaviours)) {
            if (e.component != nullptr && IsLiveAndActive(*e.component)) {
                all.push_back(static_cast<T*>(e.typed));
            }
        }
        return all;
    }

    // At the end of this frame, or at the end of the first frame `delaySeconds` of game time later.
    void Destroy(Object& object, float delaySeconds = 0.0f);
    // Now: callbacks at once; the memory is freed when no callback is running any more.
    void DestroyImmediate(Object& object);
    // Destroys every root at once (shutdown, tests).
    void Clear();

    void Frame(double unscaledSeconds);

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Asks the shell to end the run after the current frame, with this process exit code.
    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return _quitRequested; }
    int exitCode() const { return _exitCode; }
    // The exit code the run ends with, even after a quit was asked for: a failure while the
    // application quits (its last save) still reaches the shell.
    void SetExitCode(int exitCode) { _exitCode = exitCode; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        static_assert(std::is_base_of_v<WorldSystem, T>);
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        _systems.push_back(std::move(system));
        _systemsByType.clear();
        return added;
    }
    // The first system of type T, or nullptr; remembered per type until a system is added.
    template <class T>
    T* System() const {
        const std::size_t slot = detail::TypeSlot<T>();
        if (slot >= _systemsByType.size()) {
            _systemsByType.resize(slot + 1);
        }
        FoundSystem& found = _systemsByType[slot];
        if (!found.resolved) {
            found.resolved = true;
            for (const auto& s : _systems) {
                if (auto* typed = dynamic_cast<T*>(s.get())) {
                    found.system = typed;
                    break;
                }
            }
        }
        return static_cast<T*>(found.system);
    }

    // Changes whenever an object of this world gains or loses a component or a parent, or a
    // component is switched on or off: what was found up or down a hierarchy may be kept until then.
    std::uint64_t hierarchyVersion() const { return _hierarchyVersion; }

    // The objects whose watched transform (Transform::Watch) moved since the last call, each once,
    // in the order they moved; destroyed ones are left out.
    std::vector<GameObject*> TakeWatchedMoves();

    // Components that have awoken and are not destroyed, in waking order.
    std::size_t LiveComponentCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void NoteWatchedMove(GameObject& object) { _watchedMoves.emplace_back(&object); }
    static bool IsLiveAndActive(const Component& c);
    void HierarchyChanged();

    void Wake(Component& component);
    void EnableIfReady(Component& component);
    void Disable(Component& component);
    void DestroyNow(Object& object);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DisableSubtree(GameObject& object);
    void CallOnDestroySubtree(GameObject& object);
    void RetireSubtree(GameObject& object);
    void Retire(Component& component);

    void RunStarts();
    // The components an Update or a LateUpdate may do something in, in waking order.
    enum RunHook { kUpdateHook = 0, kLateUpdateHook = 1 };
    struct RunList {
        std::vector<Component*> components;  // nulled slots compacted per frame
        bool gaps = false;
    };
    void Run(RunHook hook, const char* name, void (Component::*call)());
    void CompactRunLists();
    void ProcessDestroys();
    void FreeGraveyardIfIdle();
    void CompactBehaviours();

    template <class F>
    void Guarded(Component& component, const char* callback, F&& call);
    // One hook of every system, in the order they were added; a failing system spoils only its own work.
    void RunSystems(const char* hook, void (WorldSystem::*run)(World&));

    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);

    GameTime _time;
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<WorldSystem>> _systems;
    std::vector<std::unique_ptr<GameObject>> _roots;

    std::vector<Component*> _behaviours;  // awoken, not destroyed; nulled slots compacted per frame
    bool _behavioursHaveGaps = false;
    RunList _running[2];
    std::uint64_t _nextWakeSerial = 1;
    std::uint64_t _hierarchyVersion = 0;  // unique among all worlds; set by the constructor
    mutable ComponentIndex _index;        // built lazily by the const searches
    struct FoundSystem {
        bool resolved = false;
        void* system = nullptr;  // the system as the slot's type
    };
    mutable std::vector<FoundSystem> _systemsByType;  // System<T>() by type slot
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<GameObject>> _watchedMoves;

    struct DelayedDestroy {
        Ref<Object> object;
        double dueTime;
    };
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;

    // Destroyed objects wait here until no callback could still be running on them.
    std::vector<std::unique_ptr<GameObject>> _graveyardObjects;
    std::vector<std::unique_ptr<Component>> _graveyardComponents;
    int _busyDepth = 0;
    bool _quitRequested = false;
    int _exitCode = 0;
};

}  // namespace Engine
