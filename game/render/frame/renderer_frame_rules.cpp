/*
 * Works out whether the camera is inside a light's volume, how large and how faded a light's flare
 * is, and which phases and colours animated records get. No state is kept: results depend on the
 * arguments alone and come back by return value or through reference parameters. Where a flare
 * function returns false it has not written its outputs, so the caller must test the result first.
 */
#include "game/render/frame/renderer_frame_rules.h"

#include "game/vehicle/definitions/render/render_effect_records.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float two_pi = 6.2831855f;

mm_vec3 sub(const mm_vec3& a, const mm_vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

mm_vec3 scaled(const mm_vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

// A zero vector becomes the x axis, so billboard still gets usable axes when the camera is at the
// light or straight above it.
mm_vec3 unit(const mm_vec3& v)
{
    const float length = math_vec3_length(v);
    return length > 0.0f ? scaled(v, 1.0f / length) : mm_vec3{1.0f, 0.0f, 0.0f};
}

mm_vec3 cross(const mm_vec3& a, const mm_vec3& b)
{
    mm_vec3 out;
    return math_vec3_cross(out, a, b);
}

// Columns x, y, z scaled by `scale`, translated to `position`.
mm_mat4 billboard(const mm_vec3& to_camera, const mm_vec3& position, float scale)
{
    const mm_vec3 z = unit(to_camera);
    const mm_vec3 x = unit(cross(z, {0.0f, 1.0f, 0.0f}));
    const mm_vec3 y = cross(x, z);
    mm_mat4 m = math_mat4_make_identity();
    const mm_vec3 axes[3] = {x, y, z};
    for (int c = 0; c < 3; ++c)
    {
        m.m[4 * c] = axes[c].x * scale;
        m.m[4 * c + 1] = axes[c].y * scale;
        m.m[4 * c + 2] = axes[c].z * scale;
    }
    math_mat4_translation(m) = position;
    return m;
}

} // namespace

bool omni_light_camera_inside(float distance_squared, float range)
{
    // The factor applies to the square, so the limit is about 1.05 ranges: for range 10, a squared
    // distance below 110.
    return distance_squared < range * range * 1.1f;
}

bool tube_light_camera_inside(const mm_vec3& local, float length, float radius)
{
    return std::fabs(local.z) <= length + radius && std::fabs(local.y) <= radius && std::fabs(local.x) <= radius;
}

bool spot_light_camera_inside(const mm_vec3& camera, const mm_vec3& position, const mm_vec3& direction, float range,
                              float angle)
{
    const mm_vec3 apex = sub(position, scaled(direction, 0.5f));
    mm_vec3 v = sub(camera, apex);
    // At the apex itself v has no length; the x axis stands in so that the cosine below does not
    // divide by zero.
    if (math_vec3_length_squared(v) == 0.0f)
        v = {1.0f, 0.0f, 0.0f};
    const float along = math_vec3_dot(v, direction);
    if (!(along > 0.0f && along <= range))
        return false;
    const float cosine = along / (math_vec3_length(v) * std::max(math_vec3_length(direction), 1e-20f));
    return cosine >= std::cos(angle * 0.5f);
}

bool light_flare(const mm_vec3& color, float range, float fog_density, float view_distance, float distance,
                 float& size, mm_vec3& flare_color)
{
    if (!(math_vec3_length_squared(color) > 0.0f))
        return false;
    const float brightest = std::max(color.x, std::max(color.y, color.z));
    const float s = std::log(range * brightest + 1.0f);
    // k is the distance where the flare vanishes; the size peaks at k / 2. With s = 2, no fog and
    // a view distance of 1000, k is 500, and at distance 250 the size is 2 * 0.0125 * (250 - 125)
    // = 3.125.
    const float k = s * (1.0f - 0.5f * fog_density) * view_distance * 0.25f;
    // A zero fade distance would divide by zero: such a flare has no size.
    size = k > 0.0f ? s * 0.0125f * std::max(distance - distance * distance / k, 0.0f) : 0.0f;
    flare_color = scaled(unit(color), std::min(s, 1.0f));
    return true;
}

bool spot_light_flare(const mm_vec3& camera, const mm_vec3& position, const mm_vec3& direction, float angle,
                      float range, const mm_vec3& color, mm_mat4& world, mm_vec3& flare_color,
                      float& fade)
{
    const mm_vec3 v = sub(camera, position);
    const float a = math_vec3_dot(v, direction);
    if (!(a > 0.1f))
        return false;
    // For a unit direction, q is the camera's foot on the axis and e its distance from there. The
    // glow ends at twice the cone's radius: with a 90 degree angle, a = 10 and e = 5, w is 1 - 5 /
    // 20 = 0.75. With range 10, f is 1/3 and fade 0.5.
    const mm_vec3 q = {position.x + direction.x * a, position.y + direction.y * a, position.z + direction.z * a};
    const float e = math_vec3_distance(camera, q);
    const float w = 1.0f - std::clamp(e / (std::tan(angle / 2.0f) * 2.0f * a), 0.0f, 1.0f);
    const float f = std::clamp(a / (range * 3.0f), 0.0f, 1.0f);
    fade = (1.0f - f) * w;
    const float c = math_vec3_length(color) + 0.0001f;
    world = billboard(v, position, c * 10.0f * fade);
    flare_color = scaled(color, std::min(c, 2.0f) / c);
    return true;
}

void light_volume_flare(const mm_vec3& camera, const mm_vec3& position, float range, const mm_vec3& color,
                        mm_mat4& world, mm_vec3& flare_color, float& fade)
{
    const mm_vec3 v = sub(camera, position);
    fade = 1.0f - std::clamp(math_vec3_length(v) / (range * 3.0f), 0.0f, 1.0f);
    // The small addition keeps the division below finite for a black light.
    const float c = math_vec3_length(color) + 0.0001f;
    world = billboard(v, position, c * 0.01f * fade);
    flare_color = scaled(color, std::min(c, 2.0f) / c);
}

float tree_time_phase(uint32_t animation_tick)
{
    // The remainder is taken on the integer, before float could lose low digits of a large tick;
    // tick 750 gives 150, a quarter turn.
    return float(animation_tick % 600u) * two_pi / 600.0f;
}

float fish_time_phase(uint32_t animation_tick, float rate)
{
    // The negated test also catches a NaN rate; a rate of 0 would make fmod return NaN.
    if (!(rate > 0.0f))
        return 0.0f;
    return std::fmod(float(animation_tick), 30.0f * rate) / 30.0f * rate * two_pi;
}

float fish_light_phase(uint32_t animation_tick)
{
    return float(animation_tick % 120u) / 120.0f * two_pi;
}

mm_vec3 weather_particle_color(const c_render_transform_record& record, const mm_vec3& particle_color)
{
    if (record.flag != 0)
        return {0.15f, 0.15f, 0.15f};
    // The blend is not clamped here; 0.5 takes a channel of 0.2 to 0.5.
    const float t = record.parameter;
    return {particle_color.x + (0.8f - particle_color.x) * t, particle_color.y + (0.8f - particle_color.y) * t,
            particle_color.z + (0.8f - particle_color.z) * t};
}
