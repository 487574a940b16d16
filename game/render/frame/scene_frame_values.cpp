/*
 * Copies a world's weather, ocean and particle state into the draw lists of one view, in the form
 * the renderer reads. Most values pass straight through; colours are scaled by the light factor,
 * ambient colours are packed into 32-bit words and the sun's rotation is turned into a light
 * direction. The helpers above the entry point do these conversions and keep no state, so the
 * result depends only on the arguments.
 */
#include "game/render/frame/scene_frame_values.h"

#include "engine/foundation/image/mm_color8.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/weather/c_ambient_particle_field.h"
#include "game/world/environment/weather/color_srgb_to_linear.h"
#include "game/world/scene/c_scene_weather_blend.h"

#include <algorithm>

namespace
{

// The ambient component that maps to a full byte: at factor 1, 5.0 gives 255 and 2.5 gives 127.
constexpr float ambient_divisor = 5.0f;

mm_vec3 scaled(const mm_vec3& v, float f)
{
    return {v.x * f, v.y * f, v.z * f};
}

// The clamp works on the integer before it is narrowed, so bright light saturates instead of
// wrapping round: a component of 7 at factor 1 gives 357 and is stored as 255. Fractions are cut
// off, and negative values become 0.
uint8_t ambient_byte(float component, float factor)
{
    return uint8_t(std::clamp(int32_t(factor * component / ambient_divisor * 255.0f), 0, 255));
}

// The factor scales only the three colour components; alpha stays 255.
uint32_t ambient_word(const mm_vec3& colour, float factor)
{
    return math_color8_to_u32(
        mm_color8{ambient_byte(colour.x, factor), ambient_byte(colour.y, factor), ambient_byte(colour.z, factor), 255});
}

// The weather's sun rotation has the sun along its third column (the sky places it there),
// while the sun camera looks along its third column: the light travels from the sun, so the
// camera takes the rotation turned half about its x axis.
mm_mat3 sun_light_rotation(const mm_mat3& sun)
{
    // Elements 3 to 8 are the second and third columns. Negating both is the half turn and keeps
    // the matrix a rotation, while negating only one would mirror it. A third column of (0, 1, 0)
    // becomes (0, -1, 0).
    mm_mat3 r = sun;
    for (int i = 3; i < 9; ++i)
        r.m[i] = -r.m[i];
    return r;
}

} // namespace

void scene_write_frame_values(c_render_draw_lists& lists, const scene_frame_sources& sources, float light_factor,
                              bool world_light)
{
    const c_scene_weather_blend& blend = sources.blend;
    const float lf = light_factor;
    // Taken as it is, without the light factor.
    lists.particle_light_offset = sources.flash;
    lists.sky_color_horizon = scaled(blend.sky_first_colour, lf);
    lists.sky_color_zenith = scaled(blend.sky_second_colour, lf);
    // The backdrop colours are constants and ignore the light factor. They must be written before
    // the ambient below, which may read them back.
    lists.backdrop_color_horizon = color_srgb_to_linear(0.4627451f, 0.7372549f, 0.7215686f);
    lists.backdrop_color_zenith = color_srgb_to_linear(0.0f, 0.2705882f, 0.6f);
    if (world_light)
    {
        lists.ambient_color_low = ambient_word(blend.sky_first_colour, lf);
        lists.ambient_color_high = ambient_word(blend.sky_second_colour, lf);
    }
    else
    {
        // Factor 1 keeps this ambient the same however dark the world's light is.
        lists.ambient_color_low = ambient_word(lists.backdrop_color_horizon, 1.0f);
        lists.ambient_color_high = ambient_word(lists.backdrop_color_zenith, 1.0f);
    }
    lists.light_color = scaled(blend.light_colour, lf);
    lists.light_intensity = lf * blend.light_strength;
    lists.underwater_color = scaled(blend.water_colour, lf);
    lists.fog_density = blend.fog_density;
    // The laser beams take their brightness from the fog as well.
    lists.laser_fog_density = blend.fog_density;
    lists.ash_density = blend.volcano_haze;
    lists.ash_color = {0.02f, 0.02f, 0.02f};
    lists.wind_intensity = blend.wind_strength;
    lists.wind_values[0] = blend.wind.x;
    lists.wind_values[1] = blend.wind.y;
    lists.wind_values[2] = blend.wind.z;
    lists.wind_max_tick = sources.wind_max_tick;

    const c_scene_ocean& ocean = sources.ocean;
    // The wave's origin is a point on the horizontal plane, so its height is fixed at 0.
    lists.wave_origin = {double(ocean.rogue_wave_origin_x), 0.0, double(ocean.rogue_wave_origin_z)};
    lists.wave_magnitude = ocean.rogue_wave_magnitude;
    lists.whirlpool_factor = ocean.rogue_wave_type == rogue_wave_type_whirlpool ? 1u : 0u;
    // Time since the wave's base time, not the ocean's clock: 500 with a base of 380 gives 120.
    lists.wave_tick = ocean.ocean_time - ocean.rogue_wave_base_time;
    lists.sun_rotation = sun_light_rotation(blend.sun_rotation);
    lists.rain_rotation = sources.ambient.rotation;
    lists.rain_area_size = sources.ambient.box_size;
    lists.animation_tick = sources.animation_tick;
}
