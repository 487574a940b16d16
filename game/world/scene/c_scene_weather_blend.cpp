/*
 * Builds the table of sky colours for a day and holds the blend's set-up, sound loading and random
 * generator. The constructor fills the table from the game settings, so colours can be looked up
 * before any sounds are loaded. Four fixed palettes are placed around sunrise and sunset, and
 * apply_sky_colours later blends between neighbouring keys.
 */
#include "game/world/scene/c_scene_weather_blend.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "game/services/game_rules/game_settings.h"

#include <algorithm>
#include <cmath>

namespace
{

// One key's colours before they are taken into linear light.
struct sky_key_colours
{
    mm_vec3 sky_a;
    mm_vec3 sky_b;
    mm_vec3 light;
    mm_vec3 water;
};

// Night, dawn, day and dusk.
const sky_key_colours sky_night{{0.02f, 0.05f, 0.077f}, {0.01f, 0.12f, 0.16f}, {0.12f, 0.12f, 0.12f}, {0.0f, 0.05f, 0.07f}};
const sky_key_colours sky_dawn{{0.01f, 0.12f, 0.16f}, {0.84f, 0.51f, 0.4f}, {0.84f, 0.51f, 0.0f}, {0.0f, 0.15f, 0.21f}};
const sky_key_colours sky_day{{0.0f, 0.17f, 0.5f}, {0.73f, 0.93f, 1.0f}, {1.0f, 0.99f, 0.89f}, {0.0f, 0.19f, 0.27f}};
const sky_key_colours sky_dusk{{0.0f, 0.18f, 0.42f}, {0.84f, 0.51f, 0.0f}, {0.84f, 0.51f, 0.0f}, {0.0f, 0.15f, 0.21f}};

constexpr float sky_gamma = 2.2f;

// Raises each channel to the power 2.2, so 0.5 becomes about 0.218. Blending between keys then
// happens in linear light.
mm_vec3 sky_linear(const mm_vec3& c)
{
    return {std::pow(c.x, sky_gamma), std::pow(c.y, sky_gamma), std::pow(c.z, sky_gamma)};
}

// Both water colours of a key start out equal, as a palette has only one.
void sky_append_key(mm_queue<sky_colour_key>& keys, float time, const sky_key_colours& colours)
{
    sky_colour_key key;
    key.time = time;
    key.sky_a = sky_linear(colours.sky_a);
    key.sky_b = sky_linear(colours.sky_b);
    key.light = sky_linear(colours.light);
    key.water_a = sky_linear(colours.water);
    key.water_b = key.water_a;
    keys.push_back(key);
}

} // namespace

void sky_colour_key::clear()
{
    sky_a = sky_b = light = water_a = water_b = mm_vec3{0.0f, 0.0f, 0.0f};
}

c_scene_weather_blend::c_scene_weather_blend()
    : water_colour{std::pow(0.0745098f, sky_gamma), std::pow(0.1098039f, sky_gamma), std::pow(0.0901961f, sky_gamma)}
{
    build_sky_keys();
}

c_scene_weather_blend::~c_scene_weather_blend()
{
    underwater_sounds.destroy();
}

// The settings are read only at the time of the call, so the table must be built again to follow a
// later change.
void c_scene_weather_blend::build_sky_keys()
{
    const game_settings::game_mode& settings = game_settings_get_game_mode_settings();
    build_sky_keys(settings.sunrise, settings.sunset);
}

void c_scene_weather_blend::build_sky_keys(float sunrise, float sunset)
{
    float a = std::min(sunrise, sunset);
    float b = std::max(sunrise, sunset);
    // Dawn and dusk each take an eighth of the day; a shorter day is lengthened.
    if (a + 0.125f > b - 0.125f)
        b = a + 0.25f;
    // Moves the whole day back so that it ends at 1. Sunrise 0.9 and sunset 0.95 first become 0.9
    // and 1.15, then 0.75 and 1. The start is moved first because the shift is computed from the
    // end.
    if (b > 1.0f)
    {
        a -= b - 1.0f;
        b -= b - 1.0f;
    }
    // Likewise moves a day that starts below 0 forward: -0.1 and 0.5 become 0 and 0.6.
    if (a < 0.0f)
    {
        b += -a;
        a += -a;
    }
    sky_keys.clear();
    // For 0.25 and 0.75 the key times are 0, 0.25, 0.3125, 0.375, 0.5, 0.625, 0.6875, 0.75 and 1.
    sky_append_key(sky_keys, 0.0f, sky_night);
    sky_append_key(sky_keys, a, sky_night);
    sky_append_key(sky_keys, a + 0.0625f, sky_dawn);
    sky_append_key(sky_keys, a + 0.125f, sky_day);
    sky_append_key(sky_keys, 0.5f, sky_day);
    sky_append_key(sky_keys, b - 0.125f, sky_day);
    sky_append_key(sky_keys, b - 0.0625f, sky_dusk);
    sky_append_key(sky_keys, b, sky_night);
    sky_append_key(sky_keys, 1.0f, sky_night);
}

void c_scene_weather_blend::load_sounds(c_audio_positional_manager& pool, const c_audio_sound_bank& bank)
{
    underwater_sounds.init(pool, bank);
}

uint32_t c_scene_weather_blend::next_random()
{
    // The unsigned product wraps on overflow, which the generator relies on. From state 0 the
    // first draw is 38.
    random_state = random_state * 214013u + 2531011u;
    return (random_state >> 16) & 0x7fffu;
}
