/*
 * Samples the heat of a volume at points inside and outside it, once as a sphere and once as a
 * turned box. Heat is full up to the surface, then falls linearly to zero over a distance of
 * temperature / 8.
 */
#include "game/vehicle/world/c_heat_volume.h"

#include "engine/foundation/math/mm_mat4_f64_make.h"

#include <gtest/gtest.h>

TEST(heat_volume, a_sphere_is_full_inside_and_fades_over_an_eighth_of_its_temperature)
{
    c_heat_volume volume;
    volume.set_sphere({10.0, 0.0, 0.0}, 2.0f);
    volume.heat = 0.5f;
    // Temperature 40: the heat fades over 5 m outside the 2 m radius.
    const struct
    {
        double x;
        float heat;
    } cases[] = {{10.0, 0.5f}, {12.0, 0.5f}, {14.5, 0.25f}, {17.0, 0.0f}, {30.0, 0.0f}, {5.5, 0.25f}};
    // At x = 14.5 the point is 4.5 from the centre and 2.5 outside the radius, half of the 5 m
    // fade: 0.5 becomes 0.25.
    for (const auto& c : cases)
        EXPECT_NEAR(volume.get_heat_at({c.x, 0.0, 0.0}), c.heat, 1e-6) << c.x;
    // The fade is now 80 / 8 = 10 m, so a point 5 m outside keeps half.
    volume.temperature = 80.0f;
    EXPECT_NEAR(volume.get_heat_at({17.0, 0.0, 0.0}), 0.25f, 1e-6);
}

TEST(heat_volume, a_box_measures_the_distance_in_its_own_frame)
{
    c_heat_volume volume;
    volume.kind = 1;
    // A box 4 × 2 × 2 turned a quarter round y, so its long side lies along world z.
    volume.transform = math_mat4_f64_mul(math_mat4_f64_make_translation(0.0, 0.0, 100.0),
                                         math_mat4_f64_make_rotation_y(1.5707963267948966));
    // The inverse undoes the two steps in reverse order: translation first, then rotation.
    volume.inverse_transform = math_mat4_f64_mul(math_mat4_f64_make_rotation_y(-1.5707963267948966),
                                                 math_mat4_f64_make_translation(0.0, 0.0, -100.0));
    volume.size = {4.0f, 2.0f, 2.0f};
    volume.heat = 1.0f;
    // The box reaches from z = 98 to 102. The next two points are both 2.5 m outside it, one past
    // the long end and one past the side at x = 1.
    EXPECT_NEAR(volume.get_heat_at({0.0, 0.0, 101.9}), 1.0f, 1e-6);
    EXPECT_NEAR(volume.get_heat_at({0.0, 0.0, 104.5}), 0.5f, 1e-6);
    EXPECT_NEAR(volume.get_heat_at({3.5, 0.0, 100.0}), 0.5f, 1e-6);
}
