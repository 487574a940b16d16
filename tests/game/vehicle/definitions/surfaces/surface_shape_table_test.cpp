/*
 * Checks the surface shape table: entries 0 to 8 hold no polygon, while entries 9 to 66 hold a
 * triangle or quad with a unit normal, its corners and the same corners moved inwards. One test
 * compares a few inset corners with worked values. The last one derives plane, winding and inset
 * distance from each entry's own corners, so it covers every polygon without a second table of
 * expected numbers.
 */
#include "game/vehicle/definitions/surfaces/surface_shape_table.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

mm_vec3 sub(const mm_vec3& a, const mm_vec3& b)
{
    mm_vec3 r;
    return math_vec3_sub(r, a, b);
}

mm_vec3 cross(const mm_vec3& a, const mm_vec3& b)
{
    mm_vec3 r;
    return math_vec3_cross(r, a, b);
}

} // namespace

TEST(surface_shape_table, kinds_drawn_by_code_hold_no_polygon)
{
    const auto& table = surface_shape_table();
    for (uint32_t kind = 0; kind < 9; ++kind)
    {
        const surface_shape_record& r = table[kind];
        EXPECT_EQ(r.corner_count, 0u) << kind;
        expect_near(r.normal, {});
        for (uint32_t i = 0; i < 4; ++i)
        {
            expect_near(r.corners[i], {});
            expect_near(r.inset_corners[i], {});
        }
    }
}

TEST(surface_shape_table, inset_corners_match_the_worked_values)
{
    const auto& table = surface_shape_table();
    // Straight edges move in by 0.125 - 0.120482 = 0.004518. The sloping edge z = 0.0625 - x/2
    // moves by 0.004518 * sqrt(5)/2 = 0.0050513 in z, so at x = 0.120482 it gives 0.002259 -
    // 0.0050513 = -0.0027923.
    const mm_vec3 kind_9[4] = {{-0.120482f, 0.125f, -0.120482f},
                               {0.120482f, 0.125f, -0.120482f},
                               {0.120482f, 0.125f, -0.0027923f},
                               {-0.120482f, 0.125f, 0.1176897f}};
    // This face leans, so the inset is split over two axes: 0.004041 in y and 0.0020205 in z,
    // together 0.004518 along the face.
    const mm_vec3 kind_21[4] = {{-0.120482f, 0.120959f, 0.0020205f},
                                {0.120482f, 0.120959f, 0.0020205f},
                                {0.120482f, -0.120959f, 0.1229795f},
                                {-0.120482f, -0.120959f, 0.1229795f}};
    for (uint32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        expect_near(table[9].inset_corners[i], kind_9[i]);
        expect_near(table[21].inset_corners[i], kind_21[i]);
    }
    // Between a long edge and a sloping one the corner slides further along the long edge.
    expect_near(table[10].corners[1], {0.125f, 0.125f, -0.125f});
    // z moves by the plain 0.004518, but x moves by 0.004518 * (2 + sqrt(5)) = 0.0191385 to stay
    // equally far from the sloping edge.
    expect_near(table[10].inset_corners[1], {0.1058615f, 0.125f, -0.120482f});
    expect_near(surface_shape_inset_corner(table[10].corners[0], table[10].corners[1], table[10].corners[2],
                                           -0.004518f),
                {0.1058615f, 0.125f, -0.120482f});
}

TEST(surface_shape_table, every_polygon_is_planar_clockwise_and_inset_evenly)
{
    const auto& table = surface_shape_table();
    for (uint32_t kind = 9; kind < 67; ++kind)
    {
        SCOPED_TRACE(kind);
        const surface_shape_record& r = table[kind];
        // Must stop here on failure: a count of 0 would make the modulo below divide by zero, and
        // one above 4 would index past the corner arrays.
        ASSERT_TRUE(r.corner_count == 3 || r.corner_count == 4);
        uint32_t n = r.corner_count;
        EXPECT_NEAR(math_vec3_length(r.normal), 1.0f, 1e-6f);

        // The right-hand normal of the corner order points against the stored normal.
        mm_vec3 newell;
        // Summing the cross products around the closed outline gives twice its area along the
        // normal, wherever the origin lies.
        for (uint32_t i = 0; i < n; ++i)
            math_vec3_add_assign(newell, cross(r.corners[i], r.corners[(i + 1) % n]));
        math_vec3_normalize(newell);
        EXPECT_NEAR(math_vec3_dot(newell, r.normal), -1.0f, 1e-5f);

        float plane = math_vec3_dot(r.normal, r.corners[0]);
        for (uint32_t i = 0; i < n; ++i)
        {
            EXPECT_NEAR(math_vec3_dot(r.normal, r.corners[i]), plane, 1e-6f);
            EXPECT_NEAR(math_vec3_dot(r.normal, r.inset_corners[i]), plane, 1e-6f);
            // Each inset corner lies the inset distance inside both edges at its corner.
            for (uint32_t e : {(i + n - 1) % n, i})
            {
                mm_vec3 a = r.corners[e];
                mm_vec3 edge = sub(r.corners[(e + 1) % n], a);
                math_vec3_normalize(edge);
                // Clockwise seen from the front: the inside lies to the right of every edge.
                mm_vec3 inward = cross(edge, r.normal);
                EXPECT_NEAR(math_vec3_dot(sub(r.inset_corners[i], a), inward), 0.004518f, 1e-6f);
            }
        }
        for (uint32_t i = n; i < 4; ++i)
        {
            expect_near(r.corners[i], {});
            expect_near(r.inset_corners[i], {});
        }
    }
    // Same normal, different planes: 2/3 u below and above the centre along it.
    EXPECT_NEAR(math_vec3_dot(table[27].normal, table[27].corners[0]), -0.0625f * 2.0f / 3.0f, 1e-6f);
    // Both planes lie 0.0416667 from the centre, on opposite sides.
    EXPECT_NEAR(math_vec3_dot(table[48].normal, table[48].corners[0]), 0.0625f * 2.0f / 3.0f, 1e-6f);
}
