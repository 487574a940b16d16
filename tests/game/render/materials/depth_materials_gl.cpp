#include "engine/templates/mm_vertex_formats.h"
#include "game/render/materials/c_material_depth.h"
#include "game/render/materials/c_material_depth_height_plane.h"
#include "game/render/materials/c_material_depth_ocean.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Quads of 28-byte vertices, each two triangles; quad q spans x in [x0, x1] and y in [y0, y1].
struct depth_quad
{
    float x0, x1, y0, y1;
};

void add_depth_quad(std::vector<mm_vf_pos_clr_normal>& vertices, std::vector<uint16_t>& indices, depth_quad q)
{
    const uint16_t base = uint16_t(vertices.size());
    for (auto [x, y] : {std::pair{q.x0, q.y0}, std::pair{q.x1, q.y0}, std::pair{q.x1, q.y1}, std::pair{q.x0, q.y1}})
        vertices.push_back({x, y, 0.0f, 0xffffffffu, 0.0f, 0.0f, 1.0f});
    for (uint16_t i : {0, 1, 2, 2, 3, 0})
        indices.push_back(uint16_t(base + i));
}

} // namespace

class depth_materials : public gbuffer_material_fixture
{
protected:
    // A 20 x 20 target whose depth is cleared to the far plane, drawn with depth always passing.
    void make_depth_target()
    {
        target = manager.create_target(20, 20, 4, 1, "depth test");
        manager.create_pending(files);
        target->bind_and_clear_buffers(true, true, false);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDisable(GL_CULL_FACE);
    }

    // Pixels whose depth a draw wrote (the clear leaves 1).
    uint32_t written_in(int x0, int x1, int y0, int y1) const
    {
        std::vector<float> depth(20 * 20);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
        glReadPixels(0, 0, 20, 20, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        uint32_t n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += depth[size_t(y) * 20 + size_t(x)] < 1.0f;
        return n;
    }

    mm_resource_target* target = nullptr;
};

// A count of 0 draws the geometry's every index, from the first one given; a count draws
// only its range.
TEST_F(depth_materials, a_count_of_zero_draws_every_index_and_a_count_only_its_range)
{
    c_material_depth depth;
    depth.init(manager, true);
    std::vector<mm_vf_pos_clr_normal> vertices;
    std::vector<uint16_t> indices;
    add_depth_quad(vertices, indices, {-1.0f, 0.0f, -1.0f, 1.0f});
    add_depth_quad(vertices, indices, {0.0f, 1.0f, -1.0f, 1.0f});
    mm_resource_geometry* two = upload(vertices, indices);
    make_depth_target();
    ASSERT_TRUE(depth.program->usable());

    depth.bind(front_view(-1.0f, 1.0f, -1.0f, 1.0f));
    depth.draw(*two, 0, 6, mm_mat4{});
    EXPECT_EQ(written_in(0, 10, 0, 20), 200u);
    EXPECT_EQ(written_in(10, 20, 0, 20), 0u);

    target->bind_and_clear_buffers(true, true, false);
    depth.bind(front_view(-1.0f, 1.0f, -1.0f, 1.0f));
    depth.draw(*two, 0, 0, mm_mat4{});
    depth.unbind();
    EXPECT_EQ(written_in(0, 20, 0, 20), 400u);
}

// The plane drops what lies above its height; with no geometry the draw only leaves the
// plane's matrix and height set.
TEST_F(depth_materials, the_height_plane_drops_what_lies_above_and_a_null_geometry_only_sets_its_uniforms)
{
    c_material_depth_height_plane plane;
    plane.init(manager);
    std::vector<mm_vf_pos_clr_normal> vertices;
    std::vector<uint16_t> indices;
    add_depth_quad(vertices, indices, {-1.0f, 1.0f, -1.0f, 1.0f});
    mm_resource_geometry* quad = upload(vertices, indices);
    make_depth_target();
    ASSERT_TRUE(plane.program->usable());

    mm_camera camera;
    plane.bind(camera, front_view(-1.0f, 1.0f, -1.0f, 1.0f));
    plane.draw(quad, 0, 0, mm_mat4{}, 0.0f);
    EXPECT_EQ(written_in(0, 20, 0, 10), 200u);
    EXPECT_EQ(written_in(0, 20, 10, 20), 0u);

    const mm_mat4 moved = translation(3.0f, -2.0f, 1.0f);
    plane.draw(nullptr, 0, 0, moved, 7.25f);
    GLfloat world[16];
    GLfloat height = 0.0f;
    glGetUniformfv(plane.program->gl_program, plane.mat_world->location, world);
    glGetUniformfv(plane.program->gl_program, plane.clip_height->location, &height);
    plane.unbind();
    EXPECT_EQ(height, 7.25f);
    EXPECT_EQ(world[12], 3.0f);
    EXPECT_EQ(world[13], -2.0f);
    EXPECT_EQ(written_in(0, 20, 10, 20), 0u);
}

// Without a sea map the waves keep their full height and the texture on unit 0 stays.
TEST_F(depth_materials, an_ocean_depth_bind_without_a_sea_map_switches_the_map_off_and_keeps_unit_zero)
{
    c_material_depth_ocean ocean;
    ocean.init(manager, false);
    manager.create_pending(files);
    ASSERT_TRUE(ocean.program->usable());
    GLuint kept = 0;
    glGenTextures(1, &kept);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, kept);
    glActiveTexture(GL_TEXTURE3);

    mm_camera camera;
    ocean.bind(camera, {0.0f, 10.0f, 0.0f}, nullptr, 0.0f, {}, 0.0f, 0.0f, {});
    GLint scale = -1;
    glGetUniformiv(ocean.program->gl_program, ocean.is_scale_height->location, &scale);
    glActiveTexture(GL_TEXTURE0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    ocean.unbind();
    glDeleteTextures(1, &kept);
    EXPECT_EQ(scale, 0);
    EXPECT_EQ(GLuint(bound), kept);
}
