/*
 * Turns two scrolling noise textures into rain, fog, wind and warmth at a world position, and
 * derives temperatures and frost from them. A full sample is built in a fixed order: noise first,
 * then the tornado minimums, then the game mode overrides, and last the wind velocity, which needs
 * the final direction and strength. The temperature functions start again from the noise alone, so
 * neither tornadoes nor overrides change them. They read the same stored season, day and noise
 * time as the full sample, which keeps the results consistent with each other.
 */
#include "game/world/environment/weather/c_scene_weather.h"

#include "game/services/game_rules/game_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace
{
struct weather_texel_rgb
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

float weather_clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Texel coordinate, wrapped into 0..width-1; a position that is not finite reads texel 0.
int64_t weather_wrap(float coordinate, uint32_t width)
{
    if (!std::isfinite(coordinate))
        return 0;
    // fmod is exact, so even far positions land on their own texel.
    float wrapped = std::fmod(coordinate, float(width));
    // fmod keeps the sign of its first argument: with a width of 256, coordinate -1 gives -1 and
    // becomes texel 255 here.
    if (wrapped < 0.0f)
        wrapped += float(width);
    const int64_t whole = int64_t(wrapped);
    // A remainder that reaches the width through rounding is the same texel as 0 and must not
    // index past the row.
    return whole < int64_t(width) ? whole : 0;
}

// One bilinear sample of a square RGBA8 texture of `width`, with layer scroll speeds
// (su, sv) for the noise time.
weather_texel_rgb weather_sample_layer(const mm_texture_data& texture, uint32_t width, float u, float v, float time,
                                      float scroll_u, float scroll_v)
{
    const float n = float(width);
    // The texture repeats four times while u goes from 0 to 1. Scrolling is counted in whole
    // repeats, against u and along v.
    const float px = n * (4.0f * u - scroll_u * time);
    const float py = n * (4.0f * v + scroll_v * time);
    const float fx0 = std::floor(px);
    const float fy0 = std::floor(py);
    const float fx = px - fx0;
    const float fy = py - fy0;
    const int64_t x0 = weather_wrap(fx0, width);
    const int64_t y0 = weather_wrap(fy0, width);
    // The neighbour wraps too, so the last column blends into the first and the repeats join
    // without a seam.
    const int64_t x1 = (x0 + 1) % int64_t(width);
    const int64_t y1 = (y0 + 1) % int64_t(width);
    // Only the top level is read, at four bytes per texel, so it must hold width * width texels.
    const uint8_t* texels = texture.levels.get(0).data;
    auto texel = [&](int64_t x, int64_t y) { return texels + (y * int64_t(width) + x) * 4; };
    const uint8_t* c00 = texel(x0, y0);
    const uint8_t* c01 = texel(x0, y1);
    const uint8_t* c10 = texel(x1, y0);
    const uint8_t* c11 = texel(x1, y1);
    float out[3];
    for (int c = 0; c < 3; ++c)
    {
        // Blends along y in both columns, then along x between them; the fourth channel is not
        // used.
        const float a = float(c00[c]) / 255.0f + (float(c01[c]) / 255.0f - float(c00[c]) / 255.0f) * fy;
        const float b = float(c10[c]) / 255.0f + (float(c11[c]) / 255.0f - float(c10[c]) / 255.0f) * fy;
        out[c] = a + (b - a) * fx;
    }
    return {out[0], out[1], out[2]};
}
} // namespace

void c_scene_weather::sample_noise_field(c_weather_sample& out, float x, float z, float season, float day,
                                         float time) const
{
    out.clear();
    const uint32_t width = noise_width();
    // Too small a texture leaves the sample just as clear() made it.
    if (width < 2)
        return;
    // World coordinates from -256000 to 256000 map to 0..1, so one repeat of the noise covers
    // 128000 units.
    const float u = x / 512000.0f + 0.5f;
    const float v = z / 512000.0f + 0.5f;
    // The first two samples scroll ten times faster than the last two. Multiplying a fast layer by
    // a slow one makes the pattern change shape instead of only sliding.
    const weather_texel_rgb a = weather_sample_layer(noise_textures[0], width, u, v, time, 1000.0f, 100.0f);
    const weather_texel_rgb b = weather_sample_layer(noise_textures[1], width, u, v, time, 1000.0f, 100.0f);
    const weather_texel_rgb c = weather_sample_layer(noise_textures[0], width, u, v, time, 100.0f, 10.0f);
    const weather_texel_rgb d = weather_sample_layer(noise_textures[1], width, u, v, time, 100.0f, 10.0f);
    // At z = 0, v is 0.5 and the fixed part is -8 + 8.35 = 0.35. Each 32000 units of z shifts the
    // sum by a whole 1, so the noise matters only in a band and the clamp decides elsewhere.
    out.warmth = weather_clamp01(c.r * a.r - 16.0f * v + 8.35f + 0.05f * day + 0.3f * season);
    // Rain starts when the product passes 0.15 and is full from 0.35.
    out.rain = weather_clamp01((c.g * a.g - 0.15f) * 5.0f);
    out.fog = weather_clamp01(c.b * a.b * 3.0f);
    out.wind_direction = b.r * 2.0f * std::numbers::pi_v<float>;
    out.wind_factor = weather_clamp01(d.g * b.g * 4.0f);
}

void c_scene_weather::sample_at_position(c_weather_sample& out, const mm_vec3_f64& position,
                                         bool include_tornadoes) const
{
    sample_noise_field(out, float(position.x), float(position.z), season_value, day_value, noise_time);
    if (include_tornadoes)
    {
        for (const tornado& record : tornados)
        {
            const double dx = position.x - record.top_pos.x;
            const double dz = position.z - record.top_pos.z;
            // h is 0 below the tornado's top and 1 from the influence radius outward, where m is 0
            // and the maximums change nothing. Halfway out, rain and wind are at least 0.5 and fog
            // at least 0.1.
            const float h = weather_clamp01(float(std::sqrt(dx * dx + dz * dz)) / record.influence_radius);
            const float m = 1.0f - h;
            out.fog = std::max(out.fog, 0.2f * m);
            out.rain = std::max(out.rain, m);
            out.wind_factor = std::max(out.wind_factor, m);
        }
    }
    const game_settings::game_mode& settings = game_settings_get_game_mode_settings();
    // Applied after the tornadoes, so an override replaces their minimums as well.
    if (settings.override_wind)
        out.wind_direction = override_wind_dir;
    if (settings.override_weather)
    {
        out.fog = fog_factor;
        out.rain = rain_factor;
        out.wind_factor = wind_factor;
    }

    // Direction 0 points along +z, and a quarter turn points along -x.
    mm_vec2 along{-std::sin(out.wind_direction), std::cos(out.wind_direction)};
    math_vec2_normalize(along);
    // Speed runs from 0.01 at factor 0 to 40 at factor 1, so a valid direction survives in the
    // velocity even in a calm.
    const float speed = (out.wind_factor * 0.3999f + 0.0001f) * 100.0f;
    out.wind_velocity = {along.x * speed, 0.0f, along.y * speed};

    if (include_tornadoes)
    {
        // Tornado wind is added to the finished velocity, so it still acts while the overrides are
        // on.
        for (const tornado& record : tornados)
        {
            const mm_vec3 wind = record.get_wind_at(position);
            out.wind_velocity.x += wind.x;
            out.wind_velocity.y += wind.y;
            out.wind_velocity.z += wind.z;
        }
    }
}

float c_scene_weather::get_air_temperature(const mm_vec3_f64& position, bool fixed_wind) const
{
    c_weather_sample sample;
    sample_noise_field(sample, float(position.x), float(position.z), season_value, day_value, noise_time);
    // Rain cools only above 0.4 and wind only above 0.1; a fixed wind counts as 0.1 after that
    // scaling.
    const float r = weather_clamp01((sample.rain - 0.4f) / 0.6f);
    const float w = fixed_wind ? 0.1f : weather_clamp01((sample.wind_factor - 0.1f) / 0.9f);
    const float f = 0.8f * r + 0.2f * w;
    // Cubing keeps mild weather almost without effect: f = 0.5 gives only 0.125 of the full chill.
    const float c = f * f * f;
    const float warm = 30.0f - 10.0f * c;
    const float cold = -15.0f - 15.0f * c;
    const float height = float(std::max(0.0, position.y));
    // Warmth picks a point between cold and warm, then 6.5 degrees go per 1000 units of height.
    // Warmth 0.5 without chill at height 2000 gives 7.5 - 13 = -5.5. Positions below zero count as
    // height zero.
    return warm + (cold - warm) * (1.0f - sample.warmth) - height / 1000.0f * 6.5f;
}

float c_scene_weather::get_air_temperature(const mm_vec3_f64& position) const
{
    return get_air_temperature(position, false);
}

float c_scene_weather::get_water_temperature(const mm_vec3_f64& position) const
{
    c_weather_sample sample;
    sample_noise_field(sample, float(position.x), float(position.z), season_value, day_value, noise_time);
    const float top = 8.0f - 5.0f * sample.rain;
    const float bottom = 1.0f - 4.0f * sample.rain;
    const float depth = float(-std::min(0.0, position.y));
    // Depth pulls toward the middle: at warmth 1 the water loses 1.5 degrees per 1000 units, at
    // warmth 0 it gains 1.5.
    return top + (bottom - top) * (1.0f - sample.warmth) + depth / 1000.0f * 3.0f * (0.5f - sample.warmth);
}

float c_scene_weather::get_frost_factor(const mm_vec3_f64& position) const
{
    const float a = -get_air_temperature(position, false);
    // Frost is 0 at zero degrees and above, 0.4 at -2, and 1 from -5 down.
    return std::clamp(a, 0.0f, 5.0f) / 5.0f;
}

void c_scene_weather::sample_noise_field(double x, double z, float& out_first, float& out_second) const
{
    c_weather_sample sample;
    sample_noise_field(sample, float(x), float(z), season_value, day_value, noise_time);
    out_first = sample.warmth;
    out_second = sample.rain;
}
