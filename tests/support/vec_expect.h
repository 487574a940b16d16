/*
 * Compares vectors one component at a time with non-fatal checks, so a single call can report up
 * to three failures.
 */
#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <gtest/gtest.h>

// Each component of a vector within the tolerance of the expected one.
inline void expect_near(const mm_vec3& actual, const mm_vec3& expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Chosen by the argument types; its default tolerance is a thousand times tighter than the float
// one.
inline void expect_near(const mm_vec3_f64& actual, const mm_vec3_f64& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
