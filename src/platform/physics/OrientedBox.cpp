/*
 * Describes a box in world space by centre, unit axes and half extents, and answers overlap,
 * distance and ray queries on it. FromLocal derives these from a matrix; the queries then project
 * onto the axes, which they take to be unit length and perpendicular.
 */
#include "platform/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

namespace Engine {

// Scale moves from the matrix columns into the half extents: a column of length 2 with local size
// 3 gives 3 * 0.5 * 2 = 3.
OrientedBox OrientedBox::FromLocal(const glm::mat4& localToWorld, const glm::vec3& localCenter,
                                   const glm::vec3& localSize) {
    OrientedBox box;
    box.center = glm::vec3(localToWorld * glm::vec4(localCenter, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(localToWorld[i]);
        const float length = glm::length(column);
        // A zero scale flattens the box; its world axis then stands in for the lost one.
        if (length > 1e-12f) {
            box.axes[i] = column / length;
        }
        box.halfExtents[i] = std::abs(localSize[i]) * 0.5f * length;
    }
    return box;
}

// Half extents of the world-aligned box around this one. A unit-half-extent box turned 45 degrees
// about z reaches 0.707 + 0.707 = 1.414 along x.
glm::vec3 OrientedBox::EnclosingHalfExtents() const {
    return glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z;
}

bool OrientedBox::Overlaps(const OrientedBox& b) const {
    // Ericson, Real-Time Collision Detection 4.4.1: 15 candidate axes, computed in this box's frame.
    // The epsilon keeps near-parallel edge pairs from producing a null cross product axis.
    constexpr float kEpsilon = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    }
    const glm::vec3 d = b.center - center;
    const float t[3] = {glm::dot(d, axes[0]), glm::dot(d, axes[1]), glm::dot(d, axes[2])};
    const glm::vec3& ea = halfExtents;
    const glm::vec3& eb = b.halfExtents;

    // The boxes are apart once the centre distance along one axis exceeds both projected radii.
    // The strict comparison makes touching boxes overlap.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) {
            return false;
        }
    }
    // Edge i crossed with edge j is perpendicular to both, so only the other two extents of each
    // box add to the radii.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

// Zero inside or on the surface. With half extents of 1, a point at 4 and 5 along two axes lies 3
// and 4 outside, giving 25.
float OrientedBox::SquaredDistanceTo(const glm::vec3& point) const {
    const glm::vec3 d = point - center;
    float squared = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float along = glm::dot(d, axes[i]);
        const float outside = std::abs(along) - halfExtents[i];
        if (outside > 0.0f) {
            squared += outside * outside;
        }
    }
    return squared;
}

std::optional<float> OrientedBox::RayEntry(const glm::vec3& origin, const glm::vec3& unitDirection,
                                           float maxDistance) const {
    // Slabs in the box's own frame.
    const glm::vec3 d = origin - center;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(d, axes[i]);
        const float v = glm::dot(unitDirection, axes[i]);
        const float h = halfExtents[i];
        // Parallel to this slab, the ray either misses outright or is not limited by it; dividing
        // by v would be meaningless.
        if (std::abs(v) < 1e-12f) {
            if (std::abs(o) > h) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (-h - o) / v;
        float t1 = (h - o) / v;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return std::nullopt;
        }
    }
    // A negative entry means the ray starts inside or the box lies behind, and neither counts as a
    // hit. From -5 heading along +x at a half extent of 1, entry is 4.
    if (enter < 0.0f || enter > maxDistance) {
        return std::nullopt;
    }
    return enter;
}

}  // namespace Engine
