#include "game/render/materials/c_material_bubbles.h"
#include "game/render/materials/c_material_fire.h"
#include "game/render/materials/c_material_flare.h"
#include "game/render/materials/c_material_weather_particle.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

constexpr uint32_t particle_view = 32;

} // namespace

class particle_materials : public gbuffer_material_fixture
{
protected:
    // A depth-only target whose depth is cleared to `depth`.
    mm_resource_target* depth_map(float depth)
    {
        mm_resource_target* t = manager.create_target(4, 4, 0, 1, "weather depth");
        manager.create_pending(files);
        t->bind_and_clear_buffers(false, false, false);
        glDepthMask(GL_TRUE);
        glClearDepth(depth);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        return t;
    }
};

// Two batches of weather particles, each with the depth map of its own area: each draw binds
// its map on unit 0, so the sheltered batch is hidden and the open one is drawn.
TEST_F(particle_materials, each_weather_batch_reads_its_own_depth_map)
{
    mm_resource_target* open = depth_map(1.0f);
    mm_resource_target* sheltered = depth_map(0.0f);
    make_gbuffer(particle_view, particle_view);
    // Two quads side by side, left and right half of the view, at mid depth of the weather view.
    std::vector<mm_vf_pos_normal> quads;
    for (float x0 : {0.0f, 16.0f})
        for (const float* c : {(const float[]){0, 0}, (const float[]){16, 0}, (const float[]){16, 32},
                               (const float[]){0, 32}})
            quads.push_back({x0 + c[0], c[1], 0.0f, 0.0f, 0.0f, 1.0f});
    mm_resource_geometry* g = upload(quads, {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4});
    c_material_weather_particle weather;
    weather.init(manager, graphics);
    manager.create_pending(files);
    ASSERT_TRUE(weather.program->usable());

    const mm_mat4 view = front_view(0, particle_view, 0, particle_view);
    targets.gbuffer->bind_and_clear_buffers(false, false, false);
    weather.bind(camera_with(view), view, view, camera_with(view), mm_vec3{0.8f, 0.85f, 0.9f});
    GLint bound = 0;
    weather.draw(*g, 0, 6, *open, mm_mat4{});
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), open->depth.gl_name);
    weather.draw(*g, 6, 6, *sheltered, mm_mat4{});
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), sheltered->depth.gl_name);
    weather.unbind();

    const std::vector<rgba> colors = read_attachment(1);
    const std::vector<rgba> normals = read_attachment(0);
    uint32_t left = 0, right = 0;
    for (uint32_t i = 0; i < colors.size(); ++i)
    {
        (i % particle_view < 16 ? left : right) += colors[i].a > 0.0f;
        if (i % particle_view >= 16)
            continue;
        // The colour given is the light's already: it is shown as it is, not lit again.
        EXPECT_NEAR(colors[i].g, 0.85f, 0.01f) << i;
        EXPECT_EQ(normals[i].a, 0.0f) << i;
    }
    EXPECT_EQ(left, particle_view * 16);
    EXPECT_EQ(right, 0u);
}

// Bubble geometries of 12- and 24-byte vertices draw the same square: the position is read
// at each geometry's own stride.
TEST_F(particle_materials, bubbles_read_positions_at_the_geometry_stride)
{
    make_gbuffer(particle_view, particle_view);
    c_material_bubbles bubbles;
    bubbles.init(manager, graphics);
    manager.create_pending(files);
    const float square[4][2] = {{8, 8}, {24, 8}, {24, 24}, {8, 24}};
    const mm_mat4 view = front_view(0, particle_view, 0, particle_view);
    for (uint32_t stride : {12u, 24u})
    {
        SCOPED_TRACE(testing::Message() << "stride " << stride);
        // Whatever follows the position in the longer vertex is not a position.
        std::vector<float> bytes(stride / 4 * 4, 1e6f);
        for (int i = 0; i < 4; ++i)
        {
            bytes[i * stride / 4 + 0] = square[i][0];
            bytes[i * stride / 4 + 1] = square[i][1];
            bytes[i * stride / 4 + 2] = 0.0f;
        }
        mm_resource_geometry* g = upload_bytes(bytes.data(), stride, 4, {0, 1, 2, 2, 3, 0});
        clear_gbuffer();
        bubbles.bind(camera_with(view), view, view);
        bubbles.draw(*g, 0, 0, mm_mat4{}, 0xffffffffu);
        bubbles.unbind();
        EXPECT_EQ(drawn_pixels(read_attachment(1)), 16u * 16u);
    }
}

// Fire and flares bring their own noise: the fractal noise of the data set, loaded at init.
TEST_F(particle_materials, fire_and_flares_load_the_fractal_noise)
{
    c_material_fire fire;
    fire.init(manager, graphics);
    c_material_flare flare;
    flare.init(manager, graphics);
    manager.create_pending(files);
    for (const mm_resource_texture* noise : {fire.noise, flare.noise})
    {
        ASSERT_NE(noise, nullptr);
        EXPECT_EQ(noise->source.root, mm_file_root_rom);
        EXPECT_STREQ(noise->source.path.c_str(), "graphics/noise/fractal_noise_0.txtr");
        EXPECT_NE(noise->gl_name, 0u);
    }
    // One texture, shared.
    EXPECT_EQ(fire.noise, flare.noise);
}
