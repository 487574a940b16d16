/*
 * Draws a drill's debug view twice and counts the pixels in the segment's colour. The first draw
 * has end points but no segment object and must leave nothing; the second has both and must colour
 * the upper half alone.
 */
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/world/vehicle_world_source_entries.h"

#include "support/component_records.h"
#include "support/gl/debug_view.h"
#include "support/steam_block_rig.h"

#include <gtest/gtest.h>

// The drill's mining segment as the developer view draws it.

namespace
{

// Pixels of the segment's colour above and below the middle row.
struct counts
{
    int top = 0;
    int bottom = 0;
};

counts read_segment_pixels()
{
    counts c;
    debug_view::for_each_pixel([&](uint8_t r, uint8_t g, uint8_t b, int row) {
        // A range instead of an exact colour, so small differences in rendering do not matter.
        if (r > 200 && g < 64 && b < 32)
            (row >= debug_view_size / 2 ? c.top : c.bottom) += 1;
    });
    return c;
}

TEST(steam_debug_draw, a_drill_draws_its_segment_only_once_it_has_one)
{
    debug_view screen;
    ASSERT_TRUE(screen.opened);

    steam_block_rig rig;
    auto drill = make_component<c_scene_vehicle_component_steam>(
        rig.define(c_scene_vehicle_component_steam::steam_drill, {.torque = true}));
    // Both ends lie above the origin, which keeps the line out of the bottom half.
    drill->drill_segment_start = {0.0, 0.1, 0.0};
    drill->drill_segment_end = {0.0, 0.6, 0.0};
    drill->draw_debug(screen.platform, screen.view, mm_mat4{}, nullptr, mm_vec3{});
    const counts none = read_segment_pixels();
    EXPECT_EQ(none.top + none.bottom, 0);

    drill->drill_segment.reset(new vehicle_world_drill_segment());
    drill->draw_debug(screen.platform, screen.view, mm_mat4{}, nullptr, mm_vec3{});
    const counts drawn = read_segment_pixels();
    EXPECT_GT(drawn.top, 0);
    EXPECT_EQ(drawn.bottom, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
