#include "engine/foundation/math/mm_random.h"
#include "game/render/materials/c_material_sky.h"
#include "tools/mesh_builder.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

class sky_material : public gbuffer_material_fixture
{
};

// Each bind draws two fresh random offsets; the sky is unlit and runs from the down colour at
// the horizon to the up colour overhead.
TEST_F(sky_material, the_gradient_is_unlit_and_each_bind_draws_two_random_offsets)
{
    make_gbuffer(16, 16);
    // Seen from inside, straight up: the view's middle is the zenith.
    mesh_tool::builder b;
    b.sphere(1.0, 24, 48, true);
    mm_resource_geometry* sphere = upload(b.vertices, b.indices);
    c_material_sky sky;
    sky.init(manager, graphics);
    manager.create_pending(files);
    ASSERT_TRUE(sky.program->usable());

    // Looking up the y axis: x stays, render y becomes depth, z becomes screen y.
    mm_mat4 up;
    up.m[5] = 0.0f;
    up.m[6] = -0.5f;
    up.m[9] = 1.0f;
    up.m[10] = 0.0f;
    up.m[14] = 0.5f;
    const mm_vec3 color_up{0.1f, 0.3f, 0.9f}, color_down{0.9f, 0.8f, 0.7f};

    mm_srand(77);
    const int first = mm_rand() & 32767, second = mm_rand() & 32767;
    mm_srand(77);
    sky.bind(camera_with(up), up, up, color_up, color_down);
    float offset[2] = {};
    glGetUniformfv(sky.program->gl_program, sky.rand_offset->location, offset);
    EXPECT_FLOAT_EQ(offset[0], float(first) / 32767.0f);
    EXPECT_FLOAT_EQ(offset[1], float(second) / 32767.0f);
    sky.draw(*sphere, 0, 0, mm_mat4{}, mm_mat4{}, mm_mat4{});
    sky.unbind();

    const std::vector<rgba> colors = read_attachment(1);
    const std::vector<rgba> normals = read_attachment(0);
    const rgba zenith = colors[8 * 16 + 8];
    EXPECT_NEAR(zenith.r, color_up.x, 0.03f);
    EXPECT_NEAR(zenith.g, color_up.y, 0.03f);
    EXPECT_NEAR(zenith.b, color_up.z, 0.03f);
    // Near the view's left edge the sky is 35 degrees above the horizon: nearer the down colour.
    EXPECT_GT(colors[8 * 16 + 1].r, zenith.r + 0.1f);
    for (const rgba& n : normals)
        EXPECT_EQ(n.a, 0.0f);
}
