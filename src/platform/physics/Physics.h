#pragma once
// Collision detection for the scene: contacts and trigger entries between box colliders,
// dispatched in the frame's physics step, and ray and sphere queries. A world system owned by
// the world (`world.AddSystem<Physics>(world)`); colliders register themselves while they are
// enabled on an active object.
//
// Rules:
//  - A collider belongs to the nearest enabled PhysicsBody on its object or an ancestor, or is
//    static. Colliders of the same body never meet, nor do two static ones.
//  - Two overlapping solid colliders are a contact (OnCollisionEnter, later OnCollisionExit);
//    with a trigger among them, a trigger entry (OnTriggerEnter, OnTriggerExit). Boxes that only
//    touch overlap. Every pair of colliders begins once and ends once, reported to each side:
//    to the enabled components of the side's body object (of the collider's own object when it
//    is static).
//  - A pair ends with an exit call when its boxes part. It ends silently when either collider is
//    disabled, deactivated or destroyed, or when both come to share a body (a picked-up object
//    joining the body); switching a collider off and on again while it still overlaps begins its
//    pairs anew. A call is dropped if an earlier callback of the same step switched either
//    collider off, so a trigger that disables itself fires once.
//  - Exits go first, then entries, each in the order the colliders were registered (enabled), so
//    a headless run repeats exactly.
//  - Queries see the boxes where they stood at the last sync: the physics step, or the first
//    query after a collider was enabled or resized; SyncTransforms() picks up moves made since.
//    Enabled flags, trigger flags and layers are read live. Queries hit triggers unless told
//    otherwise; a ray does not hit a box it starts inside.
//  - Static colliders at rest keep their world boxes and a grid of their own, made again only
//    when one of them is added, removed, resized or moved (their transforms are watched); a
//    static collider that moves a second time joins the moving ones for good. Colliders of a body
//    and moved static ones are placed at every sync (one whose placement is bit for bit the same
//    keeps its box), paired in the step by a sweep along x kept sorted between steps, and gridded
//    only when several queries come between syncs. A pair of boxes unchanged since the last step
//    keeps that step's answer. So a frame costs what moves, not the length of the track.
//  - Layer masks are 32-bit: bit n stands for layer n; -1 is every layer.
// Does not simulate: no gravity, forces, velocities or contact resolution, no contact points.
// There is no layer collision matrix: layers filter queries only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionGrid.h"
#include "platform/physics/OrientedBox.h"
#include "platform/physics/SweepAndPrune.h"
#include "platform/scene/Ray.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace Engine {

class Component;
class PhysicsBody;

enum class QueryTriggers { Collide, Ignore };

// The nearest hit of a ray cast. The collider is not owned; do not keep the pointer past the
// frame (keep a Ref).
struct RaycastHit {
    BoxCollider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

class Physics final : public WorldSystem {
public:
    static constexpr int kAllLayers = -1;

    // Takes in the colliders already enabled in `world`.
    explicit Physics(World& world);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The current world's physics; throws std::logic_error when it has none.
    static Physics& Current();
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<BoxCollider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers,
                                                   QueryTriggers triggers = QueryTriggers::Collide);

    // The same queries on this physics. The direction need not be unit length; a zero one, a
    // negative distance or radius find nothing. Sphere results come in registration order.
    bool CastRay(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<BoxCollider*> CollidersInSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);

    // Rebuilds the query geometry from the transforms as they are now.
    void SyncTransforms();

    // Colliders taking part (enabled on active objects).
    std::size_t colliderCount() const { return _colliderCount; }
    // Of those, the static ones at rest (the rest are placed at every sync).
    std::size_t restingCount() const;

    static bool InLayerMask(int layer, int layerMask);

    void PhysicsStep(World& world) override;

private:
    friend class BoxCollider;
    friend class PhysicsBody;

    // What is known of a pair of overlapping colliders: lower registration serial first, the
    // revisions of their boxes when they were last found overlapping and which of them the test
    // ran from (the test is not exactly symmetric at its epsilon).
    struct PairFacts {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        bool trigger = false;
        bool testedFromFirst = false;
        std::uint64_t firstRevision = 0;
        std::uint64_t secondRevision = 0;
    };
    // A pair kept from step to step, so it holds its colliders by weak handles.
    struct Pair : PairFacts {
        Ref<BoxCollider> a;
        Ref<BoxCollider> b;
    };
    // A pair as the step finds it, its colliders registered all through the finding: plain
    // pointers, made into handles only for a pair that begins.
    struct Found : PairFacts {
        BoxCollider* a = nullptr;
        BoxCollider* b = nullptr;
    };
    enum class Phase { Enter, Exit };

    // Colliders of one kind with their query geometry at the last sync, by slot.
    struct ColliderSet {
        std::vector<BoxCollider*> colliders;  // registration order; nullptr where one left since the last sync
        std::vector<OrientedBox> boxes;
        std::vector<Aabb> bounds;
        std::vector<std::uint64_t> revisions;  // of each collider's placed box
        std::vector<std::uint8_t> placedAnew;  // whose box was made again at the last placing
        std::vector<PhysicsBody*> bodies;      // moving set: the body of each at the last sync

        void Add(BoxCollider& collider);
        void Remove(BoxCollider& collider);
        // Drops the empty slots and places every collider as its transform stands now; one
        // whose placement and size are as they were keeps its box.
        void Place();
        // The grid of the boxes as last placed, made when first asked for after a placing.
        const CollisionGrid& Grid() const;
        // visit(index) for every entry a query of `box` (or of a ray) must look at. Making a grid
        // costs some tens of looks at every entry, so the first queries after a placing look at
        // every entry, and the grid is made only for a placing that gets more queries: the step
        // does not need the moving set's, and a fight asks about one query a frame.
        template <class Visit>
        void ForEachNear(const Aabb& box, Visit&& visit) const;
        template <class Visit>
        void ForEachAlongRay(const glm::vec3& origin, const glm::vec3& unitDirection, float maxDistance,
                             Visit&& visit) const;

    private:
        static constexpr int kQueriesWithoutGrid = 2;
        // Whether to look at every entry rather than make the grid.
        bool ScansEveryEntry() const;
        template <class Visit>
        void ForEachEntry(Visit&& visit) const;

        mutable CollisionGrid _grid;
        mutable bool _gridStale = true;
        mutable int _queriesSincePlacing = 0;
    };

    void Register(BoxCollider& collider);
    void Unregister(BoxCollider& collider);
    void Resized(BoxCollider& collider);
    void BodiesChanged() { _bodiesChanged = true; }
    void MarkStale() { _synced = false; }
    void SyncIfStale();
    // Static colliders that moved or came under a body since the last sync.
    void TakeChanges();
    void MakeMoving(BoxCollider& collider);
    // The box of a collider as its transform stands now, made again only when it changed; true
    // when it was.
    static bool PlaceCollider(BoxCollider& collider);
    // Whether two colliders' boxes, of the revisions given, overlap, testing from `self`'s box:
    // the last step's answer when it found them overlapping at these revisions from the same side.
    // `unchanged`: neither box was made again at this sync (else there is no such answer).
    bool BoxesOverlap(const BoxCollider& self, const OrientedBox& selfBox, std::uint64_t selfRevision,
                      const BoxCollider& other, const OrientedBox& otherBox, std::uint64_t otherRevision,
                      bool unchanged) const;
    bool Accepts(const BoxCollider* collider, int layerMask, QueryTriggers triggers) const;
    // Both colliders still registered under the serials the pair was found with.
    static bool StillInPlay(const Pair& pair);
    // The same, handing out both colliders when they are.
    static bool StillInPlay(const Pair& pair, BoxCollider*& a, BoxCollider*& b);
    // The body of a registered collider at the last sync.
    PhysicsBody* BodyAtSync(const BoxCollider& collider) const;
    void Dispatch(const Pair& pair, Phase phase);
    void DispatchSide(const Pair& pair, Phase phase, bool firstSide);

    World& _world;
    std::size_t _colliderCount = 0;
    std::uint64_t _nextSerial = 1;

    ColliderSet _resting;               // static, not moved since their last placement but once at most
    ColliderSet _moving;                // of a body, or static ones that moved again
    SweepAndPrune _movingSweep;         // the step's broad phase among the moving ones
    std::uint64_t _restingVersion = 1;  // moves on at every placing of the resting set
    bool _restingStale = false;
    bool _bodiesChanged = false;
    bool _synced = false;

    std::vector<Pair> _pairs;     // overlapping at the last step, sorted
    std::vector<Found> _current;  // the step's buffers for the next pairs, empty between steps
    std::vector<Pair> _next;
    std::vector<Ref<Component>> _receivers;  // the components a side's calls go to, one side at a time
};

template <class Visit>
void Physics::ColliderSet::ForEachEntry(Visit&& visit) const {
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
        if (!bounds[i].empty()) {  // as the grid leaves them out
            visit(i);
        }
    }
}

template <class Visit>
void Physics::ColliderSet::ForEachNear(const Aabb& box, Visit&& visit) const {
    if (ScansEveryEntry()) {
        ForEachEntry(visit);
    } else {
        Grid().ForEachNear(box, visit);
    }
}

template <class Visit>
void Physics::ColliderSet::ForEachAlongRay(const glm::vec3& origin, const glm::vec3& unitDirection, float maxDistance,
                                           Visit&& visit) const {
    if (ScansEveryEntry()) {
        ForEachEntry(visit);
    } else {
        Grid().ForEachAlongRay(origin, unitDirection, maxDistance, visit);
    }
}

}  // namespace Engine
