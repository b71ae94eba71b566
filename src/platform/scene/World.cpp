#include "platform/scene/World.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/GuardedCall.h"

namespace Engine {

namespace {
World* gCurrent = nullptr;
// Shared by every world, so no two worlds ever show the same hierarchy version.
std::uint64_t gLastHierarchyVersion = 0;

// Counts a callback or frame in progress, so destroyed memory is not freed under it.
class BusyScope {
public:
    explicit BusyScope(int& depth) : _depth(depth) { ++_depth; }
    ~BusyScope() { --_depth; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& _depth;
};

std::vector<Ref<Component>> ComponentRefs(const GameObject& object) {
    std::vector<Ref<Component>> refs;
    refs.reserve(object.components().size());
    for (const auto& component : object.components()) {
        refs.emplace_back(component.get());
    }
    return refs;
}
}  // namespace

World::World() {
    gCurrent = this;
    HierarchyChanged();
}

World::~World() {
    Clear();
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

World* World::Current() {
    return gCurrent;
}

void World::HierarchyChanged() {
    _hierarchyVersion = ++gLastHierarchyVersion;
}

template <class F>
void World::Guarded(Component& component, const char* callback, F&& call) {
    BusyScope busy(_busyDepth);
    CallComponentGuarded(component, callback, std::forward<F>(call));
}

GameObject& World::CreateGameObject(std::string name, GameObject* parent) {
    return Add(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject& World::Add(std::unique_ptr<GameObject> root, GameObject* parent) {
    if (parent != nullptr) {
        return parent->AddChild(std::move(root));
    }
    GameObject& added = *root;
    if (added._world != nullptr || added._parent != nullptr) {
        throw std::logic_error("GameObject " + added.name() + " already has an owner");
    }
    added.SetWorldRecursive(this);
    _roots.push_back(std::move(root));
    HierarchyChanged();
    added.SubtreeChanged();
    added._transform.InvalidateWorld();
    {
        BusyScope busy(_busyDepth);
        added.PropagateActive(true);
    }
    FreeGraveyardIfIdle();
    return added;
}

GameObject* World::Find(std::string_view name) const {
    struct Search {
        static GameObject* In(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name) {
            for (const auto& o : objects) {
                if (!o->activeInHierarchy()) {
                    continue;
                }
                if (o->name() == name) {
                    return o.get();
                }
                if (GameObject* found = In(o->children(), name)) {
                    return found;
                }
            }
            return nullptr;
        }
    };
    return Search::In(_roots, name);
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    struct Search {
        static void In(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view tag,
                       std::vector<GameObject*>& found) {
            for (const auto& o : objects) {
                if (!o->activeInHierarchy()) {
                    continue;
                }
                if (o->CompareTag(tag)) {
                    found.push_back(o.get());
                }
                In(o->children(), tag, found);
            }
        }
    };
    Search::In(_roots, tag, found);
    return found;
}

bool World::IsLiveAndActive(const Component& c) {
    return c.IsAlive() && c._gameObject->activeInHierarchy();
}

std::size_t World::LiveComponentCount() const {
    return static_cast<std::size_t>(
        std::count_if(_behaviours.begin(), _behaviours.end(), [](const Component* c) { return c != nullptr; }));
}

std::vector<GameObject*> World::TakeWatchedMoves() {
    std::vector<GameObject*> moved;
    moved.reserve(_watchedMoves.size());
    for (const Ref<GameObject>& ref : _watchedMoves) {
        if (GameObject* object = ref.Get()) {
            object->_transform._moveNoted = false;
            moved.push_back(object);
        }
    }
    _watchedMoves.clear();
    return moved;
}

// --- component life -------------------------------------------------------------------------

void World::Wake(Component& component) {
    if (!component._awoken) {
        component._awoken = true;
        component._updateSlot = _behaviours.size();
        component._wakeSerial = _nextWakeSerial++;
        _behaviours.push_back(&component);
        for (RunList& run : _running) {
            component._runSlot[&run - _running] = run.components.size();
            run.components.push_back(&component);
        }
        _index.Add(component, component._wakeSerial);
        _pendingStart.emplace_back(&component);
        Guarded(component, "Awake", [&] { component.Awake(); });
    }
    EnableIfReady(component);
}

void World::EnableIfReady(Component& component) {
    if (component._enableCalled || !component._enabled || !component.IsAlive() ||
        !component._gameObject->activeInHierarchy()) {
        return;
    }
    component._enableCalled = true;
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
}

void World::Disable(Component& component) {
    if (!component._gameObject->activeInHierarchy()) {
        // Routines stop with their object's activity, not with the component's enabled flag.
        _routines.StopAll(component);
    }
    if (!component._enableCalled) {
        return;
    }
    component._enableCalled = false;
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

// --- destruction ----------------------------------------------------------------------------

void World::Destroy(Object& object, float delaySeconds) {
    if (!object.IsAlive()) {
        return;
    }
    if (delaySeconds > 0.0f) {
        _delayedDestroys.push_back({Ref<Object>(&object), _time.time() + delaySeconds});
        return;
    }
    if (object.IsDestroyRequested()) {
        return;
    }
    object.MarkDestroyRequested();
    _destroyQueue.emplace_back(&object);
}

void World::DestroyImmediate(Object& object) {
    if (!object.IsAlive()) {
        return;
    }
    DestroyNow(object);
    FreeGraveyardIfIdle();
}

void World::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*go);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    }
}

void World::DestroyObjectNow(GameObject& object) {
    BusyScope busy(_busyDepth);
    object.MarkDestroyRequested();
    if (object.activeInHierarchy()) {
        DisableSubtree(object);
    }
    CallOnDestroySubtree(object);
    if (!object.IsAlive()) {
        return;  // an OnDestroy destroyed it already
    }
    RetireSubtree(object);
    if (object._parent != nullptr) {
        object._parent->SubtreeChanged();
    }
    if (object._parent != nullptr || object._world == this) {
        _graveyardObjects.push_back(object.DetachFromParent());
    }
}

void World::DestroyComponentNow(Component& component) {
    BusyScope busy(_busyDepth);
    component.MarkDestroyRequested();
    if (component._enableCalled) {
        component._enableCalled = false;
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    }
    if (component._awoken) {
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    if (!component.IsAlive()) {
        return;
    }
    Retire(component);
    auto& list = component._gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it != list.end()) {
        _graveyardComponents.push_back(std::move(*it));
        list.erase(it);
    }
}

void World::DisableSubtree(GameObject& object) {
    object._activeInHierarchy = false;
    for (const auto& c : ComponentRefs(object)) {
        if (Component* component = c.Get()) {
            Disable(*component);
        }
    }
    std::vector<Ref<GameObject>> children;
    for (const auto& child : object._children) {
        children.emplace_back(child.get());
    }
    for (const auto& c : children) {
        if (GameObject* child = c.Get(); child && child->activeInHierarchy()) {
            DisableSubtree(*child);
        }
    }
}

void World::CallOnDestroySubtree(GameObject& object) {
    for (const auto& c : ComponentRefs(object)) {
        if (Component* component = c.Get(); component && component->_awoken) {
            component->MarkDestroyRequested();
            Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
    }
    std::vector<Ref<GameObject>> children;
    for (const auto& child : object._children) {
        children.emplace_back(child.get());
    }
    for (const auto& c : children) {
        if (GameObject* child = c.Get()) {
            child->MarkDestroyRequested();
            CallOnDestroySubtree(*child);
        }
    }
}

void World::RetireSubtree(GameObject& object) {
    for (const auto& component : object._components) {
        Retire(*component);
    }
    for (const auto& child : object._children) {
        RetireSubtree(*child);
    }
    object.MarkDead();
}

void World::Retire(Component& component) {
    HierarchyChanged();
    if (component._gameObject != nullptr) {
        component._gameObject->SubtreeChanged();
    }
    _routines.StopAll(component);
    if (component._awoken && component._updateSlot < _behaviours.size() &&
        _behaviours[component._updateSlot] == &component) {
        _behaviours[component._updateSlot] = nullptr;
    }
    for (RunList& run : _running) {
        const std::size_t slot = component._runSlot[&run - _running];
        if (component._awoken && slot < run.components.size() && run.components[slot] == &component) {
            run.components[slot] = nullptr;
            run.gaps = true;
        }
    }
    if (component._awoken) {
        _behavioursHaveGaps = true;  // compacts the index as well
        _index.Remove(component, component._wakeSerial);
    }
    component.MarkDead();
}

void World::Clear() {
    while (!_roots.empty()) {
        DestroyNow(*_roots.back());
    }
    _destroyQueue.clear();
    _delayedDestroys.clear();
    FreeGraveyardIfIdle();
}

void World::ProcessDestroys() {
    const double now = _time.time();
    std::vector<DelayedDestroy> due;
    std::erase_if(_delayedDestroys, [&](DelayedDestroy& d) {
        if (!d.object) {
            return true;
        }
        if (d.dueTime <= now + 1e-6) {
            due.push_back(std::move(d));
            return true;
        }
        return false;
    });
    for (auto& d : due) {
        Destroy(*d.object.Get());
    }
    // Destruction callbacks may destroy more; keep going until the queue stays empty.
    while (!_destroyQueue.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(_destroyQueue);
        for (const Ref<Object>& ref : batch) {
            if (Object* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

void World::FreeGraveyardIfIdle() {
    if (_busyDepth > 0) {
        return;
    }
    // Freeing may run destructors that destroy nothing further, but move the lists out first.
    auto objects = std::move(_graveyardObjects);
    auto components = std::move(_graveyardComponents);
    _graveyardObjects.clear();
    _graveyardComponents.clear();
}

void World::CompactBehaviours() {
    if (!_behavioursHaveGaps) {
        return;
    }
    std::size_t write = 0;
    for (std::size_t read = 0; read < _behaviours.size(); ++read) {
        if (Component* c = _behaviours[read]) {
            c->_updateSlot = write;
            _behaviours[write++] = c;
        }
    }
    _behaviours.resize(write);
    _behavioursHaveGaps = false;
    _index.Compact();
}

void World::CompactRunLists() {
    for (RunList& run : _running) {
        if (!run.gaps) {
            continue;
        }
        const auto hook = &run - _running;
        std::size_t write = 0;
        for (Component* c : run.components) {
            if (c != nullptr) {
                c->_runSlot[hook] = write;
                run.components[write++] = c;
            }
        }
        run.components.resize(write);
        run.gaps = false;
    }
}

// --- the frame ------------------------------------------------------------------------------

void World::RunStarts() {
    if (_pendingStart.empty()) {
        return;
    }
    std::vector<Ref<Component>> pending;
    pending.swap(_pendingStart);
    std::vector<Ref<Component>> waiting;
    for (const Ref<Component>& ref : pending) {
        Component* c = ref.Get();
        if (c == nullptr || c->_started) {
            continue;
        }
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(ref);
            continue;
        }
        c->_started = true;
        Guarded(*c, "Start", [&] { c->Start(); });
    }
    // Components woken during the Start calls were queued meanwhile; they start next frame.
    waiting.insert(waiting.end(), _pendingStart.begin(), _pendingStart.end());
    _pendingStart.swap(waiting);
}

void World::Run(RunHook hook, const char* name, void (Component::*call)()) {
    RunList& run = _running[hook];
    // Components woken during the calls wait for the next frame.
    const std::size_t count = run.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = run.components[i];
        if (c != nullptr && c->_started && c->_enabled && c->_gameObject->_activeInHierarchy) {
            Guarded(*c, name, [&] { (c->*call)(); });
            if (c->_baseHookCalled[hook] && run.components[i] == c) {
                run.components[i] = nullptr;  // nothing to do there, ever
                run.gaps = true;
            }
        }
    }
}

void World::RunSystems(const char* hook, void (WorldSystem::*run)(World&)) {
    for (const auto& system : _systems) {
        CallGuarded([&] { (system.get()->*run)(*this); }, "{0} of an engine system", hook);
    }
}

void World::Frame(double unscaledSeconds) {
    {
        BusyScope busy(_busyDepth);
        _time.BeginFrame(unscaledSeconds);
        RunSystems("BeginFrame", &WorldSystem::BeginFrame);
        RunSystems("PhysicsStep", &WorldSystem::PhysicsStep);
        RunStarts();
        Run(kUpdateHook, "Update", &Component::Update);
        RunSystems("Update", &WorldSystem::Update);
        _routines.ResumeFrameWaits(_time);
        Run(kLateUpdateHook, "LateUpdate", &Component::LateUpdate);
        RunSystems("Render", &WorldSystem::Render);
        _routines.ResumeEndOfFrame(_time);
        ProcessDestroys();
    }
    FreeGraveyardIfIdle();
    CompactBehaviours();
    CompactRunLists();
}

void World::SendApplicationPause(bool paused) {
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        if (c != nullptr && c->_gameObject->_activeInHierarchy) {
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
        }
    }
    FreeGraveyardIfIdle();
}

void World::RequestQuit(int exitCode) {
    if (!_quitRequested) {
        _quitRequested = true;
        _exitCode = exitCode;
    }
}

void World::SendApplicationQuit() {
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        if (c != nullptr && c->_gameObject->_activeInHierarchy) {
            Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
        }
    }
    FreeGraveyardIfIdle();
}

}  // namespace Engine
