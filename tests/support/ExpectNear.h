#pragma once
// Expects two points to agree within a tolerance, printing both when they do not.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/vec3.hpp>

namespace TestSupport {

inline void ExpectNear(const glm::vec3& got, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(got, expected, tolerance)))
        << "got (" << got.x << ", " << got.y << ", " << got.z << ") expected (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

}  // namespace TestSupport
