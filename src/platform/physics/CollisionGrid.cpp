#include "platform/physics/CollisionGrid.h"

#include <algorithm>

namespace Engine {

namespace {

// An entry covering more cells than this goes to the list every query sees.
constexpr std::size_t kMaxCellsPerEntry = 64;
// Cells per entry at most, so sparse outliers cannot blow the grid up.
constexpr std::size_t kMaxCellsPerEntryOnAverage = 4;
constexpr std::size_t kMinCellBudget = 64;
// Entries this many times the median size do not shape the grid.
constexpr float kLargeEntryFactor = 8.0f;

}  // namespace

std::uint32_t CollisionGrid::NextStamp() const {
    if (++_stamp == 0) {
        std::fill(_visited.begin(), _visited.end(), 0u);
        _stamp = 1;
    }
    return _stamp;
}

void CollisionGrid::Build(const std::vector<Aabb>& bounds) {
    _visited.assign(bounds.size(), 0u);
    _stamp = 0;
    _cellStart.clear();
    _cellEntries.clear();
    _oversized.clear();
    _extent = Aabb{};

    auto largestSide = [](const Aabb& b) {
        const glm::vec3 side = b.max - b.min;
        return std::max({side.x, side.y, side.z});
    };
    std::vector<float> largestSides;
    largestSides.reserve(bounds.size());
    for (const Aabb& b : bounds) {
        if (!b.empty()) {
            largestSides.push_back(largestSide(b));
        }
    }
    if (largestSides.empty()) {
        return;
    }
    const std::size_t count = largestSides.size();
    // The median, not the mean, so one huge floor does not coarsen the grid for everyone.
    auto middle = largestSides.begin() + static_cast<std::ptrdiff_t>(count / 2);
    std::nth_element(largestSides.begin(), middle, largestSides.end());
    const float typical = std::max(*middle, 1e-4f);
    // The grid covers the ordinary entries; bigger ones are clamped into its border cells or
    // kept aside, which leaves every query exact.
    Aabb all;
    for (const Aabb& b : bounds) {
        if (!b.empty() && largestSide(b) <= kLargeEntryFactor * typical) {
            all.min = glm::min(all.min, b.min);
            all.max = glm::max(all.max, b.max);
        }
    }

    // About one entry per cell over the occupied region, counting only the axes it spreads along.
    const glm::vec3 span = all.max - all.min;
    double volume = 1.0;
    int spreadAxes = 0;
    for (int a = 0; a < 3; ++a) {
        if (span[a] > typical) {
            volume *= span[a];
            ++spreadAxes;
        }
    }
    float size = typical;
    if (spreadAxes > 0) {
        size = std::max(size, static_cast<float>(std::pow(volume / static_cast<double>(count), 1.0 / spreadAxes)));
    }
    const std::size_t budget = std::max(kMinCellBudget, count * kMaxCellsPerEntryOnAverage);
    while (true) {
        std::size_t cells = 1;
        for (int a = 0; a < 3; ++a) {
            _dims[a] = static_cast<int>(std::floor(span[a] / size)) + 1;
            cells *= static_cast<std::size_t>(_dims[a]);
        }
        if (cells <= budget) {
            break;
        }
        size *= 1.25f;
    }
    _cellSize = size;
    _origin = all.min;

    // Counting sort of the entries into cells, kept as offsets into one array.
    struct Span {
        std::uint32_t entry;
        int lo[3];
        int hi[3];
    };
    std::vector<Span> spans;
    spans.reserve(count);
    std::size_t cellCount =
        static_cast<std::size_t>(_dims[0]) * static_cast<std::size_t>(_dims[1]) * static_cast<std::size_t>(_dims[2]);
    _cellStart.assign(cellCount + 1, 0u);
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const Aabb& b = bounds[i];
        if (b.empty()) {
            continue;
        }
        Span s{static_cast<std::uint32_t>(i), {}, {}};
        std::size_t covered = 1;
        for (int a = 0; a < 3; ++a) {
            s.lo[a] = CellCoord(b.min[a], a);
            s.hi[a] = CellCoord(b.max[a], a);
            covered *= static_cast<std::size_t>(s.hi[a] - s.lo[a] + 1);
        }
        if (covered > kMaxCellsPerEntry) {
            _oversized.push_back(s.entry);
            continue;
        }
        spans.push_back(s);
    }
    // The extent of the cells comes from what they hold; oversized entries are checked anyway.
    bool any = false;
    for (const Span& s : spans) {
        const Aabb& b = bounds[s.entry];
        _extent.min = glm::min(_extent.min, b.min);
        _extent.max = glm::max(_extent.max, b.max);
        any = true;
        for (int z = s.lo[2]; z <= s.hi[2]; ++z) {
            for (int y = s.lo[1]; y <= s.hi[1]; ++y) {
                for (int x = s.lo[0]; x <= s.hi[0]; ++x) {
                    ++_cellStart[CellIndex(x, y, z) + 1];
                }
            }
        }
    }
    if (!any) {
        _cellStart.clear();
        return;
    }
    for (std::size_t c = 0; c < cellCount; ++c) {
        _cellStart[c + 1] += _cellStart[c];
    }
    _cellEntries.resize(_cellStart[cellCount]);
    std::vector<std::uint32_t> fill(_cellStart.begin(), _cellStart.end() - 1);
    for (const Span& s : spans) {
        for (int z = s.lo[2]; z <= s.hi[2]; ++z) {
            for (int y = s.lo[1]; y <= s.hi[1]; ++y) {
                for (int x = s.lo[0]; x <= s.hi[0]; ++x) {
                    _cellEntries[fill[CellIndex(x, y, z)]++] = s.entry;
                }
            }
        }
    }
}

}  // namespace Engine
