#include "platform/physics/SweepAndPrune.h"

#include <algorithm>
#include <numeric>

namespace Engine {

namespace {

bool Comparable(const Aabb& b) {
    for (int a = 0; a < 3; ++a) {
        if (!(b.min[a] <= b.max[a])) {
            return false;  // a NaN, or empty: fails every overlap test anyway
        }
    }
    return true;
}

}  // namespace

void SweepAndPrune::Update(const std::vector<Aabb>& bounds) {
    if (_order.size() != bounds.size()) {
        // Entries came or went: their indices no longer name what they did, start over.
        _order.resize(bounds.size());
        std::iota(_order.begin(), _order.end(), 0u);
    }
    _swept.clear();
    for (std::uint32_t index : _order) {
        if (!Comparable(bounds[index])) {
            continue;
        }
        const float key = bounds[index].min.x;
        std::size_t place = _swept.size();
        _swept.push_back(index);
        while (place > 0 && bounds[_swept[place - 1]].min.x > key) {
            _swept[place] = _swept[place - 1];
            --place;
        }
        _swept[place] = index;
    }
    // Kept for the next step; the left-out entries go last, where they disturb least.
    std::size_t next = _swept.size();
    std::copy(_swept.begin(), _swept.end(), _order.begin());
    for (std::uint32_t index = 0; index < bounds.size(); ++index) {
        if (!Comparable(bounds[index])) {
            _order[next++] = index;
        }
    }
}

}  // namespace Engine
