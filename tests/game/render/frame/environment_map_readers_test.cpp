#include "game/render/frame/c_render_frame_cameras.h"
#include "game/render/frame/environment_map_readers.h"
#include "game/render/resources/c_render_target_set.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/view_frustum.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A map is skipped only when no stage of the frame reads it: each row adds one would-be
// reader to empty lists and says whether the map is then read.
TEST(environment_map_readers, each_reader_and_only_a_reader_asks_for_its_map)
{
    struct reader_case
    {
        const char* what;
        std::function<void(c_render_draw_lists&, c_render_target_set&)> add;
        bool rain;
        bool water_height;
        bool light_volumes_drawn = true;
    };
    const reader_case cases[] = {
        {"nothing", [](c_render_draw_lists&, c_render_target_set&) {}, false, false},
        {"falling rain", [](c_render_draw_lists& l, c_render_target_set&) { l.weather_particles.emplace_back(); },
         true, false},
        {"rain splashes", [](c_render_draw_lists& l, c_render_target_set&) { l.rain_splashes.emplace_back(); }, true,
         false},
        {"rain seen from below the sea surface",
         [](c_render_draw_lists& l, c_render_target_set&) {
             l.weather_particles.emplace_back();
             l.rain_splashes.emplace_back();
             l.is_below_sea_surface = 1;
         },
         false, false},
        {"foam particles",
         [](c_render_draw_lists& l, c_render_target_set& t) {
             l.foam_particles.emplace_back();
             t.has_foam_particles = true;
         },
         false, true},
        {"foam particles the settings do not draw",
         [](c_render_draw_lists& l, c_render_target_set&) { l.foam_particles.emplace_back(); }, false, false},
        {"an interior volume",
         [](c_render_draw_lists& l, c_render_target_set&) { l.interior_volumes.emplace_back(); }, false, true},
        {"an interior volume out of view",
         [](c_render_draw_lists& l, c_render_target_set&) { l.interior_volumes.emplace_back()->visible = 0; },
         false, false},
        {"a spot light with a volume",
         [](c_render_draw_lists& l, c_render_target_set&) { l.spot_lights.emplace_back()->words[0] = 1; }, false,
         true},
        {"a spot light with a volume while the volumes are not drawn",
         [](c_render_draw_lists& l, c_render_target_set&) { l.spot_lights.emplace_back()->words[0] = 1; }, false,
         false, false},
        {"a spot light without a volume",
         [](c_render_draw_lists& l, c_render_target_set&) { l.spot_lights.emplace_back(); }, false, false},
    };
    for (const reader_case& c : cases)
    {
        auto lists = std::make_unique<c_render_draw_lists>();
        c_render_target_set targets;
        c.add(*lists, targets);
        EXPECT_EQ(rain_map_read(*lists), c.rain) << c.what;
        EXPECT_EQ(water_height_map_read(*lists, targets, c.light_volumes_drawn), c.water_height) << c.what;
    }
}

// The water camera sees 128 m each way of the camera; a tile is left out only when even its
// waves and its seam's stretch stay clear of that square.
TEST(environment_map_readers, an_ocean_tile_reaches_the_water_camera_with_its_waves_and_seam)
{
    auto lists = std::make_unique<c_render_draw_lists>();
    mm_camera_perspective render;
    math_mat4_f64_translation(render.transform) = {0.0, 10.0, 0.0};
    mm_camera_orthographic water;
    renderer_build_water_camera(water, *lists, render);
    view_frustum frustum;
    frustum_from_orthographic_camera(frustum, water);

    struct tile_case
    {
        mm_aabb_f64 box;
        bool drawn;
    };
    const tile_case cases[] = {
        {{{-104.0, -1.0, -104.0}, {104.0, 1.0, 104.0}}, true},
        // 22 m past an edge: its waves may still reach in.
        {{{150.0, -1.0, -104.0}, {358.0, 1.0, 104.0}}, true},
        {{{-104.0, -1.0, 150.0}, {104.0, 1.0, 358.0}}, true},
        {{{-358.0, -1.0, -104.0}, {-150.0, 1.0, 104.0}}, true},
        {{{-104.0, -1.0, -358.0}, {104.0, 1.0, -150.0}}, true},
        {{{180.0, -1.0, -104.0}, {388.0, 1.0, 104.0}}, false},
        {{{-104.0, -1.0, -388.0}, {104.0, 1.0, -180.0}}, false},
        // A coarse patch as far out is stretched back over the edge.
        {{{180.0, -1.0, -104.0}, {3508.0, 1.0, 104.0}}, true},
        {{{-104.0, -1.0, -3508.0}, {104.0, 1.0, -180.0}}, true},
        {{{-3700.0, -1.0, -104.0}, {-372.0, 1.0, 104.0}}, false},
        // The camera's near plane is 80 m up, its far plane 100 m down.
        {{{-104.0, 100.0, -104.0}, {104.0, 102.0, 104.0}}, true},
        {{{-104.0, 120.0, -104.0}, {104.0, 122.0, 104.0}}, false},
        {{{-104.0, -130.0, -104.0}, {104.0, -128.0, 104.0}}, true},
        {{{-104.0, -150.0, -104.0}, {104.0, -148.0, 104.0}}, false},
    };
    for (const tile_case& c : cases)
    {
        c_render_single_transform_mesh_record tile;
        tile.bounds = c.box;
        EXPECT_EQ(ocean_tile_in_frustum(frustum, tile), c.drawn)
            << c.box.min.x << " " << c.box.min.y << " " << c.box.min.z << " to " << c.box.max.x << " "
            << c.box.max.y << " " << c.box.max.z;
    }
}
