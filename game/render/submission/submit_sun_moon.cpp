#include "engine/render/c_resource_object.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/weather/c_scene_sky.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{

// The gamma the two fog textures are blended in.
constexpr float blend_exponent = 0.45454544f;
constexpr float sun_brightness = 3.0f;
constexpr float moon_brightness = 5.0f;

// A body's frame placed at its point out in the sky, then moved with the camera.
mm_mat4_f64 body_transform(const mm_mat4_f64& frame, const mm_vec3_f64& point, const mm_vec3_f64& camera)
{
    mm_mat4_f64 m = frame;
    math_mat4_f64_translation(m) = {point.x + camera.x, point.y + camera.y, point.z + camera.z};
    return m;
}

void add_quad(c_render_draw_lists& lists, const c_scene_sky& sky, const c_resource_handle& texture,
              const mm_mat4_f64& at, const mm_vec3& c, float scale)
{
    // The quads carry their colour as the three words' float bits.
    const uint32_t words[3] = {std::bit_cast<uint32_t>(c.x * scale), std::bit_cast<uint32_t>(c.y * scale),
                               std::bit_cast<uint32_t>(c.z * scale)};
    lists.add_additive_textured(static_cast<const c_resource_object_texture*>(texture.object),
                                static_cast<const c_resource_object_geometry*>(sky.quad_geometry.object), 0, at,
                                words);
}

} // namespace

float scene_fog_level(float fog_density)
{
    return (fog_density - 0.00024f) / 0.01476f * 4.0f;
}

mm_vec3 scene_sun_color(const mm_vec3& color, float light_factor, float normalisation)
{
    mm_vec3 c = color;
    const float length = math_vec3_length(c);
    float f = 1.0f;
    if (length > 0.0f && length < 0.5f)
        f = 0.5f / length;
    else if (length > 1.0f)
        f = 1.0f / length;
    // A zero normalisation would make the quads infinite; they are then left dark.
    const float k = normalisation != 0.0f ? light_factor / normalisation : 0.0f;
    return {c.x * f * k, c.y * f * k, c.z * f * k};
}

void submit_sun_and_moon(scene_geometry_walk& w, const c_scene_sky& sky, const mm_vec3& sun_color,
                         float sun_normalisation, float fog_density)
{
    const mm_mat4_f64 sun = body_transform(sky.sun_frame, sky.sun_position, w.camera);
    const mm_mat4_f64 moon = body_transform(sky.moon_frame, sky.moon_position, w.camera);
    const mm_vec3 c = scene_sun_color(sun_color, w.light_factor, sun_normalisation);
    const float level = scene_fog_level(fog_density);
    const uint32_t i = uint32_t(std::clamp(std::floor(std::max(level, 0.0f)), 0.0f, 3.0f));
    // Past the thickest fog the blend stays on the last texture.
    const float f = std::clamp(level - float(i), 0.0f, 1.0f);
    const float a = std::pow(f, blend_exponent);
    const float b = std::pow(1.0f - f, blend_exponent);
    add_quad(w.lists, sky, sky.sun_textures[i], sun, c, sun_brightness * b);
    add_quad(w.lists, sky, sky.sun_textures[i + 1], sun, c, sun_brightness * a);
    add_quad(w.lists, sky, sky.moon_textures[i], moon, c, moon_brightness * b);
    add_quad(w.lists, sky, sky.moon_textures[i + 1], moon, c, moon_brightness * a);
}
