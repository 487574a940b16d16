#include "game/editors/vehicle/placement_orientation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A quarter turn about y (x to -z) and one about x (y to z), column-major.
constexpr mm_mat3_s32 quarter_about_y{{0, 0, -1, 0, 1, 0, 1, 0, 0}};
constexpr mm_mat3_s32 quarter_about_x{{1, 0, 0, 0, 0, 1, 0, -1, 0}};
constexpr mm_mat3_s32 half_about_y{{-1, 0, 0, 0, 1, 0, 0, 0, -1}};

void expect_matrix_near(const mm_mat3& actual, const mm_mat3_s32& expected, float tolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual.m[i], float(expected.m[i]), tolerance) << "element " << i;
}

TEST(placement_orientation, turn_eases_over_twelve_steps_onto_the_placed_rotation)
{
    struct turn_case
    {
        const char* name;
        mm_mat3_s32 base;
        mm_mat3_s32 rotation;
    };
    const turn_case cases[] = {
        {"quarter", mm_mat3_s32{}, quarter_about_y},
        // The opposite orientation: no shorter arc to take, still twelve steps.
        {"opposite", mm_mat3_s32{}, half_about_y},
        // R = rotation · base in the row form (the player's turn in the piece's own axes,
        // then the base): y then x differs from x then y.
        {"turn then base", quarter_about_x, quarter_about_y},
    };
    for (const turn_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        placement_orientation o;
        o.base = c.base;
        o.rotation = c.rotation;
        o.start();
        // Rows are kept row by row, so math_mat3_s32_mul (b, a) is the row product a · b.
        const mm_mat3_s32 expected = math_mat3_s32_mul(c.base, c.rotation);
        EXPECT_TRUE(math_mat3_s32_equal(o.placed_rotation(), expected));
        o.step();
        // The first step still shows the start (the identity target before the turn).
        expect_matrix_near(o.matrix, mm_mat3_s32{}, 1e-5f);
        EXPECT_TRUE(math_mat3_s32_equal(o.target, expected));
        for (uint32_t i = 1; i < placement_orientation::steps; ++i)
        {
            o.step();
            EXPECT_EQ(o.step_count, i + 1);
        }
        // Short of the end until the last step.
        float off = 0.0f;
        for (int i = 0; i < 9; ++i)
            off = std::fmax(off, std::fabs(o.matrix.m[i] - float(expected.m[i])));
        EXPECT_GT(off, 1e-3f);
        o.step();
        expect_matrix_near(o.matrix, expected, 1e-5f);
        EXPECT_EQ(o.step_count, placement_orientation::steps);
        o.step();
        expect_matrix_near(o.matrix, expected, 1e-5f);
    }
    EXPECT_FALSE(math_mat3_s32_equal(math_mat3_s32_mul(quarter_about_y, quarter_about_x),
                                     math_mat3_s32_mul(quarter_about_x, quarter_about_y)));
}

TEST(placement_orientation, same_orientation_keeps_the_matrix_and_position_eases_cubically)
{
    placement_orientation o;
    o.base = quarter_about_x;
    o.target = quarter_about_x;
    o.from_position = {0.0f, 0.0f, 0.0f};
    o.to_position = {8.0f, -8.0f, 16.0f};
    o.start();
    for (uint32_t i = 0; i <= placement_orientation::steps; ++i)
    {
        const float share = float(i) / 12.0f;
        const float t = share * share * share;
        o.step();
        expect_matrix_near(o.matrix, quarter_about_x, 1e-5f);
        EXPECT_NEAR(o.position.x, 8.0f * t, 1e-5f) << i;
        EXPECT_NEAR(o.position.y, -8.0f * t, 1e-5f) << i;
        EXPECT_NEAR(o.position.z, 16.0f * t, 1e-5f) << i;
    }
    // Starting again mid-turn turns from where the target stood.
    o.rotation = quarter_about_y;
    o.start();
    EXPECT_EQ(o.step_count, 0u);
    o.step();
    expect_matrix_near(o.matrix, quarter_about_x, 1e-5f);
}

}
