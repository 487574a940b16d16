#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Pixels near the colour (each channel within 60).
int pixels_of(uint8_t r, uint8_t g, uint8_t b)
{
    auto near = [](uint8_t a, uint8_t b) { return (a > b ? a - b : b - a) < 60; };
    int n = 0;
    debug_view::for_each_pixel([&](uint8_t pr, uint8_t pg, uint8_t pb, int) {
        n += near(pr, r) && near(pg, g) && near(pb, b) ? 1 : 0;
    });
    return n;
}

} // namespace

// The debug view: a well head's anchor probes as short magenta lines below it, and the
// axes of a held string as red, green and blue lines at its centre.
TEST(oil_rig_debug_draw, probes_and_held_string_axes)
{
    debug_view screen;
    ASSERT_TRUE(screen.opened);

    component_definition definition;
    definition.oil_component_type = c_scene_vehicle_component_oil_rig::kind_well_head;
    c_scene_vehicle_component_oil_rig well;
    well.definition = &definition;
    // The block's origin 10 m ahead and 3 m up puts its probes in front of the camera.
    well.voxel_position = {0, 12, 48};
    debug_view::clear();
    well.draw_debug(screen.platform, screen.view, mm_mat4{}, nullptr, mm_vec3{});
    EXPECT_GT(pixels_of(255, 0, 255), 0);
    EXPECT_EQ(pixels_of(0, 255, 0), 0);

    definition.oil_component_type = c_scene_vehicle_component_oil_rig::kind_end_hook;
    auto string = std::make_shared<vehicle_drill_rod_string>();
    mm_physics_scene_object body(1.0f, {0.0, 0.0, 10.0}, 0, 0);
    string->body = &body;
    well.held_string = string;
    debug_view::clear();
    well.draw_debug(screen.platform, screen.view, mm_mat4{}, nullptr, mm_vec3{});
    EXPECT_EQ(pixels_of(255, 0, 255), 0);
    EXPECT_GT(pixels_of(255, 0, 0), 0);
    EXPECT_GT(pixels_of(0, 255, 0), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    well.forget_held_string();
    well.definition = nullptr;
}
