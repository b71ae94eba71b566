#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <tuple>

#include <glm/geometric.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/GuardedCall.h"

namespace Engine {

Physics::Physics(World& world) : _world(world) {
    for (BoxCollider* collider : world.FindObjectsOfType<BoxCollider>()) {
        if (collider->isActiveAndEnabled()) {
            Register(*collider);
        }
    }
}

Physics::~Physics() {
    for (ColliderSet* set : {&_resting, &_moving}) {
        for (BoxCollider* collider : set->colliders) {
            if (collider != nullptr) {
                if (!collider->_moving) {
                    collider->transform().Unwatch();
                }
                collider->_physics = nullptr;
                collider->_serial = 0;
            }
        }
    }
}

Physics& Physics::Current() {
    World* world = World::Current();
    if (world == nullptr) {
        throw std::logic_error("Physics: there is no current world");
    }
    Physics* physics = world->System<Physics>();
    if (physics == nullptr) {
        throw std::logic_error("Physics: the current world has no Physics system");
    }
    return *physics;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggers triggers) {
    return Current().CastRay(Ray{origin, direction}, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit, QueryTriggers triggers) {
    return Current().CastRay(ray, maxDistance, layerMask, hit, triggers);
}

std::vector<BoxCollider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                 QueryTriggers triggers) {
    return Current().CollidersInSphere(center, radius, layerMask, triggers);
}

bool Physics::InLayerMask(int layer, int layerMask) {
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

// --- registration ---------------------------------------------------------------------------

void Physics::ColliderSet::Add(BoxCollider& collider) {
    collider._slot = colliders.size();
    colliders.push_back(&collider);
}

void Physics::ColliderSet::Remove(BoxCollider& collider) {
    if (collider._slot < colliders.size() && colliders[collider._slot] == &collider) {
        colliders[collider._slot] = nullptr;
    }
}

void Physics::ColliderSet::Place() {
    std::size_t write = 0;
    for (BoxCollider* collider : colliders) {
        if (collider != nullptr) {
            collider->_slot = write;
            colliders[write++] = collider;
        }
    }
    colliders.resize(write);
    boxes.resize(write);
    bounds.resize(write);
    revisions.resize(write);
    placedAnew.resize(write);
    for (std::size_t i = 0; i < write; ++i) {
        BoxCollider& collider = *colliders[i];
        placedAnew[i] = PlaceCollider(collider) ? 1 : 0;
        boxes[i] = collider._placedBox;
        bounds[i] = collider._placedBounds;
        revisions[i] = collider._placedRevision;
    }
    _gridStale = true;
    _queriesSincePlacing = 0;
}

bool Physics::PlaceCollider(BoxCollider& collider) {
    const glm::mat4& placement = collider.transform().localToWorldMatrix();
    // Compared bit for bit: the same placement and size make the same box.
    if (!collider._placedStale && std::memcmp(&placement, &collider._placedFrom, sizeof placement) == 0) {
        return false;
    }
    collider._placedFrom = placement;
    collider._placedBox = OrientedBox::FromLocal(placement, collider._center, collider._size);
    const OrientedBox& box = collider._placedBox;
    const glm::vec3 half = box.EnclosingHalfExtents();
    collider._placedBounds = Aabb{box.center - half, box.center + half};
    ++collider._placedRevision;
    collider._placedStale = false;
    return true;
}

bool Physics::ColliderSet::ScansEveryEntry() const {
    return _gridStale && _queriesSincePlacing++ < kQueriesWithoutGrid;
}

const CollisionGrid& Physics::ColliderSet::Grid() const {
    if (_gridStale) {
        _grid.Build(bounds);
        _gridStale = false;
    }
    return _grid;
}

std::size_t Physics::restingCount() const {
    return static_cast<std::size_t>(std::count_if(_resting.colliders.begin(), _resting.colliders.end(),
                                                  [](const BoxCollider* c) { return c != nullptr; }));
}

void Physics::Register(BoxCollider& collider) {
    if (collider._physics == this) {
        return;
    }
    collider._physics = this;
    collider._serial = _nextSerial++;
    collider._moves = 0;
    collider._moving = collider.attachedBody() != nullptr;
    if (collider._moving) {
        _moving.Add(collider);
    } else {
        _resting.Add(collider);
        collider.transform().Watch();
        _restingStale = true;
    }
    ++_colliderCount;
    _synced = false;
}

void Physics::Unregister(BoxCollider& collider) {
    if (collider._physics != this) {
        return;
    }
    if (collider._moving) {
        _moving.Remove(collider);
    } else {
        _resting.Remove(collider);
        collider.transform().Unwatch();
        _restingStale = true;
    }
    collider._physics = nullptr;
    collider._serial = 0;
    --_colliderCount;
}

void Physics::Resized(BoxCollider& collider) {
    if (!collider._moving) {
        _restingStale = true;
    }
    _synced = false;
}

void Physics::MakeMoving(BoxCollider& collider) {
    _resting.Remove(collider);
    collider.transform().Unwatch();
    collider._moving = true;
    _moving.Add(collider);
    _restingStale = true;
}

// --- queries --------------------------------------------------------------------------------

void Physics::TakeChanges() {
    for (GameObject* object : _world.TakeWatchedMoves()) {
        for (BoxCollider* collider : object->GetComponents<BoxCollider>()) {
            if (collider->_physics != this || collider->_moving) {
                continue;
            }
            // Placed once (a level set down where it plays) it rests; moving again, or put under
            // a body (a reparent is a move), it moves.
            if (++collider->_moves >= 2 || collider->attachedBody() != nullptr) {
                MakeMoving(*collider);
            } else {
                _restingStale = true;
            }
        }
    }
    if (_bodiesChanged) {
        _bodiesChanged = false;
        for (BoxCollider* collider : _resting.colliders) {
            if (collider != nullptr && collider->attachedBody() != nullptr) {
                MakeMoving(*collider);
            }
        }
    }
}

void Physics::SyncTransforms() {
    TakeChanges();
    if (_restingStale) {
        _resting.Place();
        ++_restingVersion;
        _restingStale = false;
    }
    _moving.Place();
    const std::size_t count = _moving.colliders.size();
    _moving.bodies.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        _moving.bodies[i] = _moving.colliders[i]->attachedBody();
    }
    _synced = true;
}

void Physics::SyncIfStale() {
    if (!_synced) {
        SyncTransforms();
    }
}

PhysicsBody* Physics::BodyAtSync(const BoxCollider& collider) const {
    return collider._moving ? _moving.bodies[collider._slot] : nullptr;
}

bool Physics::Accepts(const BoxCollider* collider, int layerMask, QueryTriggers triggers) const {
    return collider != nullptr && InLayerMask(collider->gameObject().layer(), layerMask) &&
           !(triggers == QueryTriggers::Ignore && collider->isTrigger());
}

bool Physics::CastRay(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit, QueryTriggers triggers) {
    const float length = glm::length(ray.direction);
    if (!(maxDistance >= 0.0f) || !(length > 1e-12f) || !std::isfinite(length)) {
        return false;
    }
    const glm::vec3 direction = ray.direction / length;
    SyncIfStale();
    BoxCollider* nearest = nullptr;
    float nearestDistance = maxDistance;
    for (const ColliderSet* set : {&_resting, &_moving}) {
        set->ForEachAlongRay(ray.origin, direction, nearestDistance, [&](std::uint32_t i) {
            BoxCollider* collider = set->colliders[i];
            if (Accepts(collider, layerMask, triggers)) {
                if (const auto t = set->boxes[i].RayEntry(ray.origin, direction, nearestDistance)) {
                    // Equal distances go to the earlier registered collider, whatever the walk order.
                    if (nearest == nullptr || *t < nearestDistance || collider->_serial < nearest->_serial) {
                        nearest = collider;
                        nearestDistance = *t;
                    }
                }
            }
            return nearestDistance;
        });
    }
    if (nearest == nullptr) {
        return false;
    }
    hit.collider = nearest;
    hit.distance = nearestDistance;
    hit.point = ray.origin + direction * nearestDistance;
    return true;
}

std::vector<BoxCollider*> Physics::CollidersInSphere(const glm::vec3& center, float radius, int layerMask,
                                                     QueryTriggers triggers) {
    std::vector<BoxCollider*> found;
    if (!(radius >= 0.0f)) {
        return found;
    }
    SyncIfStale();
    const Aabb sphereBounds{center - glm::vec3(radius), center + glm::vec3(radius)};
    const float squaredRadius = radius * radius;
    for (const ColliderSet* set : {&_resting, &_moving}) {
        set->ForEachNear(sphereBounds, [&](std::uint32_t i) {
            if (set->bounds[i].Overlaps(sphereBounds) && set->boxes[i].SquaredDistanceTo(center) <= squaredRadius &&
                Accepts(set->colliders[i], layerMask, triggers)) {
                found.push_back(set->colliders[i]);
            }
        });
    }
    std::sort(found.begin(), found.end(),
              [](const BoxCollider* a, const BoxCollider* b) { return a->_serial < b->_serial; });
    return found;
}

// --- the step -------------------------------------------------------------------------------

void Physics::PhysicsStep(World&) {
    SyncTransforms();
    const ColliderSet& moving = _moving;
    const std::size_t count = moving.colliders.size();

    // Filled anew each step in a buffer kept between steps, then swapped with the pairs.
    std::vector<Found>& current = _current;
    current.clear();
    // `a` is the collider the test ran from.
    const auto meet = [&](BoxCollider* a, std::uint64_t aRevision, BoxCollider* b, std::uint64_t bRevision) {
        const bool fromLow = a->_serial < b->_serial;
        BoxCollider* low = fromLow ? a : b;
        BoxCollider* high = fromLow ? b : a;
        current.push_back(Found{{low->_serial, high->_serial, low->isTrigger() || high->isTrigger(), fromLow,
                                 fromLow ? aRevision : bRevision, fromLow ? bRevision : aRevision},
                                low,
                                high});
    };
    // Moving against moving: the sweep's pairs, of two bodies, or of a body and a moved static one.
    _movingSweep.Update(moving.bounds);
    _movingSweep.ForEachOverlap(moving.bounds, [&](std::uint32_t i, std::uint32_t j) {
        PhysicsBody* first = moving.bodies[i];
        PhysicsBody* second = moving.bodies[j];
        if (first != second && (first != nullptr || second != nullptr) &&
            BoxesOverlap(*moving.colliders[i], moving.boxes[i], moving.revisions[i], *moving.colliders[j],
                         moving.boxes[j], moving.revisions[j],
                         moving.placedAnew[i] == 0 && moving.placedAnew[j] == 0)) {
            meet(moving.colliders[i], moving.revisions[i], moving.colliders[j], moving.revisions[j]);
        }
    });
    // Moving against resting: a static collider is found from the bodies' side. A box that did
    // not change meets the unchanged resting set where it met it at the last step.
    const CollisionGrid& resting = _resting.Grid();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (moving.bodies[i] == nullptr) {
            continue;
        }
        BoxCollider& collider = *moving.colliders[i];
        const std::uint64_t revision = moving.revisions[i];
        if (collider._restingMetVersion == _restingVersion && collider._restingMetRevision == revision) {
            for (const std::uint32_t j : collider._restingMet) {
                meet(&collider, revision, _resting.colliders[j], _resting.revisions[j]);
            }
            continue;
        }
        const Aabb& bounds = moving.bounds[i];
        const OrientedBox& box = moving.boxes[i];
        const bool unchanged = moving.placedAnew[i] == 0;
        collider._restingMet.clear();
        resting.ForEachNear(bounds, [&](std::uint32_t j) {
            if (bounds.Overlaps(_resting.bounds[j]) &&
                BoxesOverlap(collider, box, revision, *_resting.colliders[j], _resting.boxes[j], _resting.revisions[j],
                             unchanged && _resting.placedAnew[j] == 0)) {
                meet(&collider, revision, _resting.colliders[j], _resting.revisions[j]);
                collider._restingMet.push_back(j);
            }
        });
        collider._restingMetVersion = _restingVersion;
        collider._restingMetRevision = revision;
    }
    // Each pair is found once, so its serials alone order it.
    std::sort(current.begin(), current.end(), [](const Found& x, const Found& y) {
        return x.first < y.first || (x.first == y.first && x.second < y.second);
    });
    const auto key = [](const auto& p) { return std::tuple(p.first, p.second, p.trigger); };

    // Pairs that parted while both sides can still meet end with a call; the others silently.
    const auto canStillMeet = [&](const Pair& p) {
        return StillInPlay(p) && BodyAtSync(*p.a.Get()) != BodyAtSync(*p.b.Get());
    };
    // A found pair with the handles of the pair it continues, or new ones.
    const auto keep = [](const Found& f, Ref<BoxCollider> a, Ref<BoxCollider> b) {
        return Pair{static_cast<const PairFacts&>(f), std::move(a), std::move(b)};
    };
    std::vector<Pair>& next = _next;
    next.clear();
    std::vector<Pair> exits;
    std::vector<Pair> enters;
    std::size_t o = 0;
    std::size_t n = 0;
    while (o < _pairs.size() || n < current.size()) {
        if (n == current.size() || (o < _pairs.size() && key(_pairs[o]) < key(current[n]))) {
            if (canStillMeet(_pairs[o])) {
                exits.push_back(std::move(_pairs[o]));
            }
            ++o;
        } else if (o == _pairs.size() || key(current[n]) < key(_pairs[o])) {
            const Found& found = current[n++];
            next.push_back(keep(found, found.a, found.b));
            enters.push_back(next.back());
        } else {
            next.push_back(keep(current[n++], std::move(_pairs[o].a), std::move(_pairs[o].b)));
            ++o;
        }
    }
    _pairs.swap(next);
    next.clear();
    current.clear();

    for (const Pair& pair : exits) {
        Dispatch(pair, Phase::Exit);
    }
    for (const Pair& pair : enters) {
        Dispatch(pair, Phase::Enter);
    }
}

bool Physics::BoxesOverlap(const BoxCollider& self, const OrientedBox& selfBox, std::uint64_t selfRevision,
                           const BoxCollider& other, const OrientedBox& otherBox, std::uint64_t otherRevision,
                           bool unchanged) const {
    if (!unchanged) {
        return selfBox.Overlaps(otherBox);
    }
    const bool fromLow = self._serial < other._serial;
    const std::uint64_t first = fromLow ? self._serial : other._serial;
    const std::uint64_t second = fromLow ? other._serial : self._serial;
    // The last step's pairs are sorted by serials.
    const auto found = std::lower_bound(_pairs.begin(), _pairs.end(), std::pair(first, second),
                                        [](const Pair& p, const std::pair<std::uint64_t, std::uint64_t>& key) {
                                            return std::pair(p.first, p.second) < key;
                                        });
    if (found != _pairs.end() && found->first == first && found->second == second &&
        found->testedFromFirst == fromLow && found->firstRevision == (fromLow ? selfRevision : otherRevision) &&
        found->secondRevision == (fromLow ? otherRevision : selfRevision)) {
        return true;
    }
    return selfBox.Overlaps(otherBox);
}

bool Physics::StillInPlay(const Pair& pair) {
    BoxCollider* a = nullptr;
    BoxCollider* b = nullptr;
    return StillInPlay(pair, a, b);
}

bool Physics::StillInPlay(const Pair& pair, BoxCollider*& a, BoxCollider*& b) {
    a = pair.a.Get();
    b = pair.b.Get();
    return a != nullptr && b != nullptr && a->_physics != nullptr && b->_physics != nullptr &&
           a->_serial == pair.first && b->_serial == pair.second;
}

void Physics::Dispatch(const Pair& pair, Phase phase) {
    DispatchSide(pair, phase, true);
    DispatchSide(pair, phase, false);
}

void Physics::DispatchSide(const Pair& pair, Phase phase, bool firstSide) {
    BoxCollider* a = nullptr;
    BoxCollider* b = nullptr;
    if (!StillInPlay(pair, a, b)) {
        return;
    }
    BoxCollider& self = firstSide ? *a : *b;
    PhysicsBody* selfBody = self.attachedBody();
    GameObject& receiver = selfBody != nullptr ? selfBody->gameObject() : self.gameObject();
    // Handlers run one after another, never inside each other's step, so one buffer serves.
    std::vector<Ref<Component>>& components = _receivers;
    components.clear();
    for (const auto& component : receiver.components()) {
        components.emplace_back(component.get());
    }
    bool called = false;  // `a` and `b` are as checked above until a handler runs
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (component == nullptr || !component->isActiveAndEnabled()) {
            continue;
        }
        // An earlier handler may have switched either collider off.
        if (called && !StillInPlay(pair, a, b)) {
            return;
        }
        called = true;
        BoxCollider& mine = firstSide ? *a : *b;
        BoxCollider& other = firstSide ? *b : *a;
        if (pair.trigger) {
            if (phase == Phase::Enter) {
                CallComponentGuarded(*component, "OnTriggerEnter", [&] { component->OnTriggerEnter(other); });
            } else {
                CallComponentGuarded(*component, "OnTriggerExit", [&] { component->OnTriggerExit(other); });
            }
            continue;
        }
        PhysicsBody* otherBody = other.attachedBody();
        const Collision collision{other, otherBody, otherBody != nullptr ? otherBody->gameObject() : other.gameObject(),
                                  mine};
        if (phase == Phase::Enter) {
            CallComponentGuarded(*component, "OnCollisionEnter", [&] { component->OnCollisionEnter(collision); });
        } else {
            CallComponentGuarded(*component, "OnCollisionExit", [&] { component->OnCollisionExit(collision); });
        }
    }
}

}  // namespace Engine
