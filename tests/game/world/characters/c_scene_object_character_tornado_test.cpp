#include "game/world/environment/weather/c_scene_weather.h"

#include "support/character_tick_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Horizontal drift of a falling character over 20 ticks, with a full tornado 20 m away when
// `tornado`; `sheltered` marks it inside a compartment before each tick.
double tornado128_drift(bool tornado, bool sheltered)
{
    character_tick_scene s(6.0, 1.0, 4.0);
    c_scene_weather weather;
    if (tornado)
    {
        weather.add_tornado(s.queue, 26.0, 0.0, 4.0);
        weather.tornados.back()->active_factor = 1.0f;
    }
    const mm_vec3_f64 start = s.position();
    for (int i = 0; i < 20; ++i)
    {
        if (sheltered)
            s.character.in_compartment = true;
        s.scene.step();
        s.character.sync_from_physics(s.scene);
        s.character.update(&s.queue, s.scene, s.noises, nullptr, &weather, &s.splashes, s.vehicle_bodies);
    }
    const mm_vec3_f64 end = s.position();
    weather.release_tornado_resources();
    return std::hypot(end.x - start.x, end.z - start.z);
}
} // namespace

// A tornado's wind pushes a free character, but not one the last tick found in a compartment.
TEST(character_tornado, the_wind_pushes_a_character_outside_compartments)
{
    const double calm = tornado128_drift(false, false);
    EXPECT_LT(calm, 1e-6);
    EXPECT_GT(tornado128_drift(true, false), calm + 0.05);
    EXPECT_NEAR(tornado128_drift(true, true), calm, 1e-6);
}
