/*
 * Draws a spawn list holding one record with no container entry, three metres from the origin, and
 * counts the colours in the picture to tell whether a box appeared.
 */
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"

#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>

TEST(vehicle_spawn_list_debug, records_are_drawn_as_wire_boxes_in_their_colour)
{
    debug_view view;
    ASSERT_TRUE(view.opened);
    c_vehicle_local_container container;
    c_vehicle_spawn_list list;
    mm_mat4_f64 ahead;
    math_mat4_f64_translation(ahead) = {0.0, 0.0, 3.0};
    list.add(ahead)->bounds = {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}};

    list.draw_debug(view.platform, view.camera, 0x0FFF, container);
    auto counts = debug_view::colour_counts();
    // The mask 0x0FFF lacks bit 0x1000, so nothing is drawn and a single background colour
    // remains.
    EXPECT_EQ(counts.size(), 1u);

    list.draw_debug(view.platform, view.camera, 0x1000, container);
    counts = debug_view::colour_counts();
    // With no entry for its id in the container, the record is red; green would mean a spawned
    // one.
    EXPECT_GT((counts[std::array<int, 3>{255, 0, 0}]), 0);
    EXPECT_EQ((counts[std::array<int, 3>{0, 255, 0}]), 0);
}
