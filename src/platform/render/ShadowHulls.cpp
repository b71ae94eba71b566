#include "platform/render/ShadowHulls.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace Engine::Render {

namespace {

// Twice the signed area of o-a-b on the ground: positive when it turns one way, zero in a line.
float Turn(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain: `hull` gets the corners of the outline in order, none in a line with
// its neighbours; fewer than three when the points cover no area. Sorts `points`.
void ConvexHull(std::vector<glm::vec2>& points, std::vector<glm::vec2>& hull) {
    hull.clear();
    if (points.size() < 3) {
        return;
    }
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    hull.resize(2 * points.size());
    std::size_t k = 0;
    for (const glm::vec2& p : points) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], p) <= 0.0f) {
            --k;
        }
        hull[k++] = p;
    }
    const std::size_t lower = k + 1;
    for (std::size_t i = points.size() - 1; i > 0; --i) {
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);  // the last one is the first again
}

}  // namespace

ShadowHulls::ShadowHulls(const std::array<MeshData, kPrimitiveCount>& meshes) {
    for (int i = 0; i < kPrimitiveCount; ++i) {
        std::vector<glm::vec3>& corners = _corners[i];
        for (const MeshVertex& v : meshes[i].vertices) {
            if (std::find(corners.begin(), corners.end(), v.position) == corners.end()) {
                corners.push_back(v.position);
            }
        }
    }
}

void ShadowHulls::Build(const InstanceBatches& shadows) {
    _vertices.clear();
    _indices.clear();
    for (int i = 0; i < kPrimitiveCount; ++i) {
        for (const MeshInstance& instance : shadows[i]) {
            _flattened.clear();
            float ground = 0.0f;
            bool finite = true;
            for (const glm::vec3& corner : _corners[i]) {
                const glm::vec4 p = instance.model * glm::vec4(corner, 1.0f);
                finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
                _flattened.push_back({p.x, p.z});
                ground = p.y;
            }
            if (!finite) {
                continue;  // a placement gone wrong draws nothing rather than upsetting the sort
            }
            ConvexHull(_flattened, _hull);
            if (_hull.size() < 3) {
                continue;
            }
            const auto first = static_cast<uint32_t>(_vertices.size());
            for (const glm::vec2& h : _hull) {
                _vertices.push_back({h.x, ground, h.y});
            }
            for (uint32_t corner = 1; corner + 1 < _hull.size(); ++corner) {
                _indices.insert(_indices.end(), {first, first + corner, first + corner + 1});
            }
        }
    }
}

}  // namespace Engine::Render
