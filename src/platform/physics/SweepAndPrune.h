#pragma once
// The broad phase of the moving colliders' step: entries kept sorted by the low end of their
// bounds along x between steps, so pairs that overlap along x come from one sweep. Moving
// things move little from one step to the next, so the kept order is nearly sorted and an
// insertion sort puts it right in about one pass. Owned by the physics; holds only indices into
// the bounds it is given, which it does not own.

#include <cstdint>
#include <vector>

#include "platform/physics/CollisionGrid.h"

namespace Engine {

class SweepAndPrune {
public:
    // Sorts the entries of `bounds` again; entries with a bound that is not a number are left
    // out (they overlap nothing). The same bounds must be passed to ForEachOverlap.
    void Update(const std::vector<Aabb>& bounds);

    // visit(i, j) once for every pair of entries whose bounds overlap (either may be the lower
    // index), and for no other.
    template <class Visit>
    void ForEachOverlap(const std::vector<Aabb>& bounds, Visit&& visit) const;

private:
    std::vector<std::uint32_t> _order;  // every index of the last bounds, by bounds.min.x
    std::vector<std::uint32_t> _swept;  // of those, the ones with comparable bounds
};

template <class Visit>
void SweepAndPrune::ForEachOverlap(const std::vector<Aabb>& bounds, Visit&& visit) const {
    const std::size_t count = _swept.size();
    for (std::size_t k = 0; k < count; ++k) {
        const Aabb& a = bounds[_swept[k]];
        for (std::size_t m = k + 1; m < count && bounds[_swept[m]].min.x <= a.max.x; ++m) {
            const Aabb& b = bounds[_swept[m]];  // a.min.x <= b.min.x <= a.max.x: they meet along x
            if (a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z && b.min.z <= a.max.z) {
                visit(_swept[k], _swept[m]);
            }
        }
    }
}

}  // namespace Engine
