/*
 * Turns the weather at a position and the time of day into fog, wind, light, and sky and water
 * colours, and places the sun and moon. apply_sky_colours samples the weather, adds volcano and
 * source haze, blends the two day keys around the time and tints the result. It needs the key
 * table to be built beforehand. Results are kept in the blend's own members and also copied to the
 * sky and ocean when those are given. update_sun_and_moon works from the time alone and shares no
 * colours with it.
 */
#include "game/world/scene/c_scene_weather_blend.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/environment/weather/c_scene_sky.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/volcanoes/volcano_manager.h"
#include "game/world/volcanoes/volcano_plume_intensity.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr double sky_two_pi = 2.0 * std::numbers::pi;
// The sun and the moon are drawn this far out along their frames.
constexpr double sky_body_distance = 18000.0;
// The light never goes fully black: a dimmer colour is stretched to this length.
constexpr float sky_min_light_length = 0.015f;

// A factor of 0 gives a and 1 gives b; the factor is not clamped here.
mm_vec3 blend_lerp(const mm_vec3& a, const mm_vec3& b, float f)
{
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}

// Pulled toward its own grey by `saturation` (1 keeps it, 0 is grey), then scaled.
mm_vec3 blend_desaturate(const mm_vec3& c, float saturation, float scale)
{
    // With saturation 0.5 and scale 1, the colour 0.9, 0.6, 0.3 has the mean 0.6 and becomes 0.75,
    // 0.6, 0.45.
    const float mean = (c.x + c.y + c.z) / 3.0f;
    return {((c.x - mean) * saturation + mean) * scale, ((c.y - mean) * saturation + mean) * scale,
            ((c.z - mean) * saturation + mean) * scale};
}

mm_mat4_f64 blend_rotation_x(double angle)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_x(m, angle);
    return m;
}

mm_vec3_f64 blend_frame_point(const mm_mat4_f64& frame)
{
    // Uses only the frame's third axis; a translation in the frame has no effect.
    return {frame.m[8] * sky_body_distance, frame.m[9] * sky_body_distance, frame.m[10] * sky_body_distance};
}

} // namespace

float environment_snow_fraction(float air_temperature, bool winter)
{
    if (winter)
        return 1.0f;
    // At -2 degrees the fraction is 0.4.
    return std::clamp(-air_temperature, 0.0f, 5.0f) / 5.0f;
}

void sample_environment_values(c_environment_values& out, const c_scene_weather& weather, const mm_vec3_f64& position)
{
    c_weather_sample sample;
    weather.sample_at_position(sample, position, true);
    const float p = sample.rain;
    const float f = sample.fog;
    const float w = sample.wind_factor;
    const bool winter = (game_settings_get().season_flags & game_settings::season_christmas) != 0;
    const float s = environment_snow_fraction(weather.get_air_temperature(position, false), winter);

    // Squaring keeps light fog thin: a fog of 0.5 gives about 0.0039, while full fog gives 0.015.
    // The added constant keeps the density above zero in clear weather.
    out.fog_density = 0.01476f * f * f + 0.00024f;
    out.precipitation = p;
    out.snow_fraction = s;
    out.rain = (1.0f - s) * p;
    // Direction 0 points along positive z and a quarter turn along negative x. The fallback below
    // gives a usable axis if the length test fails.
    mm_vec2 along{-std::sin(sample.wind_direction), std::cos(sample.wind_direction)};
    if (math_vec2_length_squared(along) > 0.0f)
        math_vec2_normalize(along);
    else
        along = {1.0f, 0.0f};
    // Calm air still moves a little: a factor of 0 gives 0.0001 and a factor of 1 gives 0.4.
    const float m = w * 0.3999f + 0.0001f;
    out.wind = {along.x * m, 0.0f, along.y * m};
    out.wind_direction = sample.wind_direction;
    out.wind_factor = w;
    out.ocean_constant = 0.00005f;
    out.wind_loop_gain = w * 0.7f + 0.1f;
    out.ocean_loop_gain = w * 0.8f + 0.2f;
    // Grows from 32 clouds in dry weather to 256 at full precipitation.
    out.cloud_count = uint32_t(p * 224.0f + 32.0f);
    out.saturation = 1.0f - std::clamp(p + f, 0.0f, 1.0f);
    // Only the rain share darkens: full rain leaves 0.2, while the same amount falling entirely as
    // snow leaves 1.
    out.brightness = 1.0f - (1.0f - s) * p * 0.8f;
}

void c_scene_weather_blend::apply_sky_colours(const c_scene_weather& weather, c_scene_sky* sky, c_scene_ocean* ocean,
                                              const c_world_source_registry* sources,
                                              const volcano_manager* volcanoes, const mm_vec3_f64& position,
                                              float view_distance, float time_of_day)
{
    c_environment_values values;
    sample_environment_values(values, weather, position);
    // Reset on each call, because the loop below writes it only when a plume reaches the position.
    volcano_haze = 0.0f;
    if (volcanoes != nullptr)
    {
        for (const volcano_state& volcano : volcanoes->states)
        {
            const float v = volcano_plume_intensity(volcano, position);
            if (v > 0.0f)
            {
                // The first volcano with a positive value decides, not the strongest one. The
                // tenth power keeps haze for dense plumes: 0.9 gives about 0.35 but 0.5 only about
                // 0.001.
                volcano_haze = std::pow(v, 10.0f);
                break;
            }
        }
    }
    const float h = sources != nullptr ? sources->get_field_intensity(position) : 0.0f;
    source_haze = h;
    // Source haze limits the saturation instead of being subtracted from it, so the stronger of
    // weather and haze decides.
    const float saturation = std::min(values.saturation, 1.0f - h);
    const float brightness = values.brightness;

    wind_strength = values.wind_factor;
    wind = values.wind;
    // The densest of the influences wins; they are not added up. Full source haze asks for about
    // 0.0032, and a view distance of 2500 for 0.00192.
    fog_density = std::max(values.fog_density, h * 0.2f * 0.01476f + 0.00024f);
    // A view distance of 0 would ask for infinite fog.
    if (view_distance > 0.0f)
        fog_density = std::max(fog_density, 4.8f / view_distance);

    const float t = time_of_day;
    for (uint32_t i = 0; i < sky_keys.size(); ++i)
    {
        const sky_colour_key& key = sky_keys.get(i);
        // A key exactly at t counts as passed and becomes the previous one, giving a factor of 0.
        if (!(key.time > t))
            continue;
        // No key lies before the first one, so it is taken as it stands.
        if (i == 0)
        {
            current_colours = key;
            break;
        }
        const sky_colour_key& previous = sky_keys.get(i - 1);
        // The previous key is not later than t and this one is, so the divisor is above zero.
        // Between keys at 0.3125 and 0.375, a time of 0.34375 gives 0.5.
        const float f = (t - previous.time) / (key.time - previous.time);
        current_colours.time = t;
        current_colours.sky_a = blend_lerp(previous.sky_a, key.sky_a, f);
        current_colours.sky_b = blend_lerp(previous.sky_b, key.sky_b, f);
        current_colours.light = blend_lerp(previous.light, key.light, f);
        current_colours.water_a = blend_lerp(previous.water_a, key.water_a, f);
        current_colours.water_b = blend_lerp(previous.water_b, key.water_b, f);
        break;
    }

    const mm_vec3 colour_1 = blend_desaturate(current_colours.sky_a, saturation, brightness);
    const mm_vec3 colour_2 = blend_desaturate(current_colours.sky_b, saturation, brightness);
    mm_vec3 colour_3 = blend_desaturate(current_colours.light, saturation, brightness);
    const float light_length = math_vec3_length(colour_3);
    if (light_length < sky_min_light_length)
    {
        // Scaling keeps the hue: a length of 0.005 is multiplied by 3. A black light has no hue to
        // keep and would divide by zero, so it gets a fixed colour of the least length.
        if (light_length > 0.0f)
            math_vec3_mul_assign_scalar(colour_3, sky_min_light_length / light_length);
        else
            colour_3 = {sky_min_light_length, 0.0f, 0.0f};
    }
    if (sky != nullptr)
    {
        // The order is swapped on purpose here: the key's sky_b goes to the first colour and sky_a
        // to the second, as in the two members below.
        sky->ambient_colour_a = colour_2;
        sky->ambient_colour_b = colour_1;
    }
    sky_first_colour = colour_2;
    sky_second_colour = colour_1;
    light_colour = colour_3;

    // Water keeps a fixed saturation of 0.8 whatever the weather or haze; only the brightness
    // follows the weather.
    const mm_vec3 water_1 = blend_desaturate(current_colours.water_a, 0.8f, brightness);
    const mm_vec3 water_2 = blend_desaturate(current_colours.water_b, 0.8f, brightness);
    if (ocean != nullptr)
    {
        ocean->water_colors[0] = water_1;
        ocean->water_colors[1] = water_2;
    }
    water_colour = water_2;

    // The strength peaks at both midnight and noon and falls to about zero at 0.25 and 0.75.
    light_strength = std::fabs(std::sin(float(sky_two_pi) * (t + 0.25f)));
    // The divisor is 3 at noon and rises evenly to 7 at midnight.
    light_divisor = 8.0f * std::fabs(t - 0.5f) + 3.0f;
}

void c_scene_weather_blend::update_sun_and_moon(float time_of_day, uint32_t ticks, c_scene_sky* sky)
{
    mm_vec3_f64 axis{0.0, -0.5, 1.0};
    math_vec3_f64_normalize(axis);
    // The angle runs from minus a quarter turn up to three quarters. At 0.5 the sun stands at half
    // a turn and the moon at 0, and they stay half a turn apart all day.
    const double sun_angle = sky_two_pi * (std::fmod(double(time_of_day) + 0.25, 1.0) - 0.25);
    const double moon_angle = sky_two_pi * std::fmod(double(time_of_day) + 0.5, 1.0);
    mm_mat4_f64 sun_turn;
    math_mat4_f64_set_axis_angle(sun_turn, sun_angle, axis);
    mm_mat4_f64 moon_turn;
    math_mat4_f64_set_axis_angle(moon_turn, moon_angle, axis);
    const mm_mat4_f64 tilt = blend_rotation_x(2.0);
    const mm_mat4_f64 sun_tilted = math_mat4_f64_mul(sun_turn, tilt);
    // Kept even without a sky, since it belongs to the blend itself.
    sun_rotation = math_mat3_from_mat4_f64(sun_tilted);
    if (sky != nullptr)
    {
        sky->sun_frame = math_mat4_f64_mul(sun_tilted, blend_rotation_x(std::numbers::pi));
        sky->moon_frame = math_mat4_f64_mul(math_mat4_f64_mul(moon_turn, tilt), blend_rotation_x(0.07));
        // The half turn only faces the sun's quad back at the world: the sun itself stays
        // on the unturned axis, opposite the moon, high at noon.
        sky->sun_position = blend_frame_point(sun_tilted);
        sky->moon_position = blend_frame_point(sky->moon_frame);
    }
    // Comparing the remaining distance with the ticks avoids a sum that could overflow. With a
    // limit of 100, a progress of 95 and 10 ticks, it stops at 100.
    if (sky_progress < sky_progress_limit)
        sky_progress = sky_progress_limit - sky_progress > ticks ? sky_progress + ticks : sky_progress_limit;
}
