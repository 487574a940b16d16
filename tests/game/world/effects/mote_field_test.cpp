#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/effects/c_mote_field.h"
#include "game/world/effects/effect_geometry.h"
#include "tests/support/geometry_vertices.h"
#include "tests/support/vec_expect.h"

#include <gtest/gtest.h>

TEST(mote_field, motes_wrap_round_the_unit_cube)
{
    c_mote_field field;
    field.motes[0] = {{0.999, 0.5, 0.001}, {0.002f, 0.0f, -0.002f}};
    field.update();
    expect_near(field.motes[0].position, {0.001, 0.5, 0.999}, 1e-6);
}

// With extent 10 the field's cell moves by a whole extent as the camera crosses x = 5, and
// every mote stays within half an extent of the camera.
TEST(mote_field, the_field_surrounds_the_camera_and_steps_by_its_extent)
{
    c_resource_manager_deferred resources;
    c_mote_field field;
    field.extent = 10.0f;
    field.create(resources);
    field.motes[0].position = {0.3, 0.3, 0.3};
    field.motes[1].position = {0.005, 0.3, 0.3};
    const mm_vec3 up{0.0f, 1.0f, 0.0f};
    const mm_vec3 right{1.0f, 0.0f, 0.0f};
    position_geometry_data before(4 * c_mote_field::mote_count, 0);
    position_geometry_data after(4 * c_mote_field::mote_count, 0);
    EXPECT_EQ(field.write_quads(before, {4.9, 0.0, 0.0}, up, right), c_mote_field::mote_count);
    EXPECT_EQ(field.write_quads(after, {5.1, 0.0, 0.0}, up, right), c_mote_field::mote_count);
    // Mote 0 at 3 m is within 5 m of both cameras; mote 1 at 0.05 m falls behind the
    // second camera and reappears one extent ahead.
    EXPECT_NEAR(geometry_vertex_position(before, 0).x, 3.0f - 0.005f, 1e-5f);
    EXPECT_NEAR(geometry_vertex_position(after, 0).x, 3.0f - 0.005f, 1e-5f);
    EXPECT_NEAR(geometry_vertex_position(before, 4).x, 0.05f - 0.005f, 1e-5f);
    EXPECT_NEAR(geometry_vertex_position(after, 4).x, 10.05f - 0.005f, 1e-4f);
    for (uint32_t m = 0; m < c_mote_field::mote_count; ++m)
    {
        const mm_vec3 left = geometry_vertex_position(after, m * 4);
        const mm_vec3 other = geometry_vertex_position(after, m * 4 + 2);
        ASSERT_NEAR(other.x - left.x, 0.01f, 1e-4f) << "0.01 m across";
        const float centre = (left.x + other.x) / 2.0f;
        ASSERT_LE(centre, 5.1f + 5.0f + 1e-4f);
        ASSERT_GE(centre, 5.1f - 5.0f - 1e-4f);
    }
    const uint32_t made = resources.queued_count();
    field.build_quads(resources, {5.1, 0.0, 0.0}, up, right, {1, 2, 3, 4});
    EXPECT_EQ(field.quad_count, c_mote_field::mote_count);
    EXPECT_EQ(resources.queued_count(), made + 1);
    field.release_geometry(resources);
}
