#include "game/vehicle/components/c_scene_vehicle_component_heater.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

namespace
{

int orange_pixels()
{
    int n = 0;
    debug_view::for_each_pixel([&](uint8_t r, uint8_t g, uint8_t b, int) {
        n += r > 200 && g > 90 && g < 170 && b < 90 ? 1 : 0;
    });
    return n;
}

} // namespace

// A warm heater's developer view is its heat volume as an orange wire sphere; a cold one
// shows nothing.
TEST(heater_debug_draw, a_warm_heater_shows_its_heat_volume)
{
    debug_view screen;
    ASSERT_TRUE(screen.opened);

    c_scene_vehicle_component_heater heater;
    heater.draw_debug(screen.platform, screen.view, mm_mat4{}, nullptr, mm_vec3{});
    EXPECT_EQ(orange_pixels(), 0);

    heater.heat_volume.reset(new c_heat_volume());
    heater.heat_volume.get()->set_sphere({0.0, 0.0, 30.0}, 10.0f);
    heater.draw_debug(screen.platform, screen.view, mm_mat4{}, nullptr, mm_vec3{});
    EXPECT_GT(orange_pixels(), 50);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
