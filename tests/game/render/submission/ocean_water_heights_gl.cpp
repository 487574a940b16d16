#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"
#include "game/render/materials/c_material_depth_ocean.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The drawn sea against the one that floats things: a real ocean's patches drawn by the
// shadow set's ocean depth (the reduced program) from straight above, as the water camera
// draws the water height map, and its heights read back from the depth.

namespace
{

constexpr uint32_t heights_width = 512;
constexpr uint32_t heights_height = 256;
// The view: x from -100 to 308 m, z from -100 to 100 m, heights from -100 to 100 m.
constexpr float heights_x0 = -100.0f, heights_x1 = 308.0f;
constexpr float heights_z0 = -100.0f, heights_z1 = 100.0f;

mm_mat4 heights_view_projection()
{
    mm_mat4 m;
    m.m[0] = 2.0f / (heights_x1 - heights_x0);
    m.m[12] = -(heights_x1 + heights_x0) / (heights_x1 - heights_x0);
    m.m[5] = 0.0f;
    m.m[9] = 2.0f / (heights_z1 - heights_z0);
    m.m[13] = -(heights_z1 + heights_z0) / (heights_z1 - heights_z0);
    m.m[6] = -1.0f / 100.0f;
    m.m[10] = 0.0f;
    return m;
}

} // namespace

class ocean_water_heights : public gbuffer_material_fixture
{
};

TEST_F(ocean_water_heights, heights_drawn_with_the_sea_map_and_a_rising_wave_match_the_floating_surface)
{
    c_resource_manager_deferred deferred;
    // As in a world: the ocean starts on the layout's map while it is all open sea, and the
    // islands are stamped into it afterwards (here an island at cell (1, 0), whose calm
    // rises westward across the view).
    auto layout = std::make_unique<c_world_tile_layout>();
    auto ocean = std::make_unique<c_scene_ocean>();
    ocean->sea_map = layout->island_distance_map;
    ocean->sea_map_scale = 1.0f / 256000.0f;
    uint32_t seed = 1;
    ocean->set_wave_targets(0.0f, 5.0f / 60.0f, 5e-5f);
    ocean->init(nullptr, deferred, seed);
    // The open sea's map is uploaded first, and the island's map then fills the same texture:
    // a texture made anew would leave the frames before its upload without a map.
    layout->apply_island_positions({}, &deferred);
    deferred.execute_all(manager);
    const auto* open_sea_map = layout->island_distance_texture.object;
    ASSERT_NE(open_sea_map, nullptr);
    mm_queue<tile_island_record> islands;
    islands.push_back({.tile_x = 1, .tile_z = 0});
    layout->apply_island_positions(islands, &deferred);
    EXPECT_EQ(layout->island_distance_texture.object, open_sea_map);
    for (uint32_t time = 1; time <= 3; ++time)
    {
        ocean->update(deferred, time);
        deferred.execute_all(manager);
        ocean->wave_thread.wait_until_done();
    }
    manager.flush_and_release(files);
    // A tsunami rising 300 m east, its front 300 m out.
    ocean->rogue_wave_type = rogue_wave_type_tsunami;
    ocean->rogue_wave_state = rogue_wave_state_rising;
    ocean->rogue_wave_magnitude = 0.3f;
    ocean->rogue_wave_origin_x = 404.0f;
    ocean->rogue_wave_origin_z = 0.0f;
    ocean->rogue_wave_base_time = 0;
    ocean->ocean_time = 900;
    const float front = float(ocean->ocean_time - ocean->rogue_wave_base_time) / 60.0f * 0.2f;

    auto* patch = static_cast<c_resource_object_geometry*>(ocean->geometry[0].object)->geometry;
    auto* sea_map = static_cast<c_resource_object_texture*>(layout->island_distance_texture.object)->texture;
    ASSERT_NE(patch, nullptr);
    ASSERT_NE(sea_map, nullptr);
    c_material_depth_ocean depth;
    depth.init(manager, false);
    mm_resource_target* target = manager.create_target(heights_width, heights_height, 0, 1, "water heights");
    manager.create_pending(files);
    ASSERT_TRUE(depth.program->usable());
    ASSERT_NE(sea_map->gl_name, 0u);

    target->bind_and_clear_buffers(false, true, false);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    const mm_camera camera = camera_with(heights_view_projection());
    depth.bind(camera, {0.0f, 100.0f, 0.0f}, sea_map, front, {ocean->rogue_wave_origin_x, 0.0f, 0.0f},
               ocean->rogue_wave_magnitude, 0.0f, {});
    for (float x : {0.0f, 208.0f})
        depth.draw(*patch, translation(x, 0.0f, 0.0f));
    depth.unbind();

    std::vector<float> stored(size_t(heights_width) * heights_height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
    glReadPixels(0, 0, GLsizei(heights_width), GLsizei(heights_height), GL_DEPTH_COMPONENT, GL_FLOAT, stored.data());
    double lowest = 1e9, highest = -1e9;
    for (uint32_t py : {20u, 128u, 236u})
    {
        for (uint32_t px : {40u, 250u, 470u})
        {
            const double x = heights_x0 + (px + 0.5) / heights_width * (heights_x1 - heights_x0);
            const double z = heights_z0 + (py + 0.5) / heights_height * (heights_z1 - heights_z0);
            const double expected = ocean->get_surface_height({x, 0.0, z});
            const double drawn = -(stored[size_t(py) * heights_width + px] * 2.0 - 1.0) * 100.0;
            EXPECT_NEAR(drawn, expected, 0.05) << "at " << x << ", " << z;
            // The island's calm reaches every probe.
            EXPECT_LT(ocean->sample_sea_map({x, 0.0, z}), 0.5f);
            lowest = std::min(lowest, expected);
            highest = std::max(highest, expected);
        }
    }
    // The points span the wave's slope, not one flat sea.
    EXPECT_GT(highest - lowest, 5.0);
    deferred.destroy_object(layout->island_distance_texture);
    deferred.execute_all(manager);
}
