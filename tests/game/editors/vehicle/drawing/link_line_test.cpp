/*
 * Checks the matrix that stretches a prism along its Y axis from one point to another, the end
 * first being moved 0.1 toward the camera. The first test sends the prism's two ends through the
 * matrix and measures its columns for thickness, right angles and handedness. The second covers
 * lines that have no length after the move.
 */
#include "game/editors/vehicle/drawing/link_line.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The matrix is column-major: elements 12 to 14 are the translation, and the point counts as
// having w = 1.
mm_vec3_f64 apply(const mm_mat4_f64& m, const mm_vec3_f64& p)
{
    return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12], m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
            m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
}

double column_length(const mm_mat4_f64& m, int c)
{
    return std::sqrt(m.m[4 * c] * m.m[4 * c] + m.m[4 * c + 1] * m.m[4 * c + 1] + m.m[4 * c + 2] * m.m[4 * c + 2]);
}

TEST(link_line, the_prism_runs_from_the_start_to_the_end_moved_toward_the_camera)
{
    struct line_case
    {
        const char* what;
        mm_vec3_f64 camera, a, b, shifted_end;
    };
    // In the first case the camera is 5 along Z from the end, so the end goes from z 0 to 0.1. In
    // the second it is 3 along X, so the end goes to x 0.1.
    const line_case cases[] = {
        {"across, camera in front of the end", {1.0, 2.0, 5.0}, {-1.0, 0.0, 0.0}, {1.0, 2.0, 0.0}, {1.0, 2.0, 0.1}},
        {"straight up: the helper axis changes", {3.0, 4.0, 0.0}, {0.0, -2.0, 0.0}, {0.0, 4.0, 0.0}, {0.1, 4.0, 0.0}},
        {"straight down", {0.0, -10.0, 0.0}, {0.0, 5.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, -0.1, 0.0}},
        {"end at the camera: not moved", {1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}},
    };
    for (const line_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mm_mat4_f64 m;
        ASSERT_TRUE(link_line_transform(c.camera, c.a, c.b, 2.0f, m));
        const mm_vec3_f64 start = apply(m, {0.0, 0.0, 0.0});
        const mm_vec3_f64 end = apply(m, {0.0, 1.0, 0.0});
        EXPECT_NEAR(start.x, c.a.x, 1e-12);
        EXPECT_NEAR(start.y, c.a.y, 1e-12);
        EXPECT_NEAR(start.z, c.a.z, 1e-12);
        EXPECT_NEAR(end.x, c.shifted_end.x, 1e-9);
        EXPECT_NEAR(end.y, c.shifted_end.y, 1e-9);
        EXPECT_NEAR(end.z, c.shifted_end.z, 1e-9);
        // Thickness 2 gives cross columns of length 0.012, so one unit of thickness is 0.006.
        EXPECT_NEAR(column_length(m, 0), 0.012, 1e-9);
        EXPECT_NEAR(column_length(m, 2), 0.012, 1e-9);
        // Square across, not mirrored.
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                EXPECT_NEAR(m.m[4 * i] * m.m[4 * j] + m.m[4 * i + 1] * m.m[4 * j + 1] + m.m[4 * i + 2] * m.m[4 * j + 2],
                            0.0, 1e-12);
        // A mirrored matrix has a negative determinant; it would reverse the winding of the
        // triangles and so swap front and back faces.
        const double det = m.m[0] * (m.m[5] * m.m[10] - m.m[9] * m.m[6]) -
                           m.m[4] * (m.m[1] * m.m[10] - m.m[9] * m.m[2]) + m.m[8] * (m.m[1] * m.m[6] - m.m[5] * m.m[2]);
        EXPECT_GT(det, 0.0);
    }
}

TEST(link_line, a_line_of_no_length_is_not_drawn)
{
    mm_mat4_f64 m;
    // A mark in the matrix, to show below that a refused call has not written to it.
    m.m[12] = 7.0;
    // The end moves 0.1 toward the camera and lands exactly on the start. In the next call all
    // three points coincide, so the end is not moved and the length is 0 from the outset.
    EXPECT_FALSE(link_line_transform({0.0, 0.0, 1.0}, {0.0, 0.0, 0.1}, {0.0, 0.0, 0.0}, 1.0f, m));
    EXPECT_FALSE(link_line_transform({0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, 1.0f, m));
    EXPECT_EQ(m.m[12], 7.0);
}

} // namespace
