/*
 * Draws the editor markers of spot and tube lights from their transform, colour and dimensions.
 * Both take their marker colour from one helper, which sets the selected light apart, and their
 * direction from the third axis of the matrix. The spot is drawn as a sphere with lines, the tube
 * as two discs and a cylinder. The tube also changes the global culling and depth state, and
 * switches both on again before its body is drawn.
 */
#include "engine/platform/mm_debug_draw.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform_api.h"
#include "game/world/objects/lights/c_scene_object_lights.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr int32_t scene_light_gizmo_sphere_segments = 6;
constexpr double scene_light_gizmo_axis_length = 5.0;
constexpr int32_t scene_light_gizmo_cone_steps = 15;
constexpr int32_t scene_light_gizmo_disc_segments = 30;
constexpr float scene_light_gizmo_tube_radius = 0.5f;
constexpr uint8_t scene_light_gizmo_tube_alpha = 200;
constexpr uint8_t scene_light_gizmo_tube_body_alpha = 232;

// Clamped before the cast, because converting a float outside the byte's range is undefined. The
// fraction is dropped: 0.5 gives 127, and 2.0 gives 255.
uint8_t scene_light_gizmo_byte(float value)
{
    // Colours above 1 brighten a light; the drawing saturates them.
    return uint8_t(std::clamp(value * 255.0f, 0.0f, 255.0f));
}

// The selected light shows its hue at full strength, the others white. A black light has
// no hue and stays white.
mm_color8 scene_light_gizmo_marker_color(const mm_vec3& color, bool selected, uint8_t alpha)
{
    const float largest = std::max({color.x, color.y, color.z});
    // This test also keeps the divisions below away from zero. Dividing by the largest part
    // removes brightness: {4, 2, 0} and {0.5, 0.25, 0} both give 255, 127, 0.
    if (!selected || !(largest > 0.0f))
        return {255, 255, 255, alpha};
    return {scene_light_gizmo_byte(color.x / largest), scene_light_gizmo_byte(color.y / largest),
            scene_light_gizmo_byte(color.z / largest), alpha};
}

mm_vec3_f64 scene_light_gizmo_axis(const mm_mat4_f64& transform)
{
    // Elements 8 to 10 are the local z axis in world directions. It is not normalised, so any
    // scale in the matrix stretches what is measured along it.
    return {transform.m[8], transform.m[9], transform.m[10]};
}

} // namespace

void c_scene_object_light_spot::draw_editor_gizmo(mm_platform_api& platform, const mm_camera& camera,
                                                  const c_scene_object* selected)
{
    const mm_color8 marker = scene_light_gizmo_marker_color(color, selected == this, 255);
    platform.draw_sphere(camera, transform, 1.0f, scene_light_gizmo_sphere_segments, marker);

    const mm_vec3_f64 position = math_mat4_f64_translation(transform);
    const mm_vec3_f64 axis = scene_light_gizmo_axis(transform);
    platform.draw_line(camera, position,
                       {position.x + scene_light_gizmo_axis_length * axis.x, position.y + scene_light_gizmo_axis_length * axis.y,
                        position.z + scene_light_gizmo_axis_length * axis.z},
                       marker);

    // The cone uses the light's own colour whether selected or not, so a dim light has a dim cone.
    const mm_color8 cone = {scene_light_gizmo_byte(color.x), scene_light_gizmo_byte(color.y), scene_light_gizmo_byte(color.z), 255};
    const double spread = 2.0 * std::tan(double(fov) * 0.5) * double(range);
    // Gives point k of the cone's far ring, at local z equal to the range, and carries it through
    // the matrix so the cone turns with the light. Fifteen steps put neighbouring points 24
    // degrees apart.
    auto rim = [&](int32_t k) {
        const double a = 2.0 * std::numbers::pi * double(k) / double(scene_light_gizmo_cone_steps);
        return math_mat4_f64_transform_point(transform, {std::cos(a) * spread, std::sin(a) * spread, double(range)});
    };
    // Each pass outlines one side of the cone as a triangle from the light. The last pass asks for
    // point 15, a full turn, which closes the ring at point 0.
    for (int32_t k = 0; k < scene_light_gizmo_cone_steps; ++k)
    {
        const mm_vec3_f64 here = rim(k);
        const mm_vec3_f64 next = rim(k + 1);
        platform.draw_line(camera, position, here, cone);
        platform.draw_line(camera, here, next, cone);
        platform.draw_line(camera, next, position, cone);
    }
}

void c_scene_object_light_tube::draw_editor_gizmo(mm_platform_api& platform, const mm_camera& camera,
                                                  const c_scene_object* selected)
{
    const bool is_selected = selected == this;
    mm_color8 shade = scene_light_gizmo_marker_color(color, is_selected, scene_light_gizmo_tube_alpha);
    // Only the selected tube shows its real radius; the others use a fixed 0.5. Caps and body
    // share the value so that they fit together.
    const float disc_radius = is_selected ? radius : scene_light_gizmo_tube_radius;

    const mm_vec3_f64 axis = scene_light_gizmo_axis(transform);
    const double half = double(length) * 0.5;
    // Both caps show through whatever stands in front of them.
    gl_set_cull_enabled(false);
    gl_set_depth_state(false, false);
    for (const double side : {-half, half})
    {
        // Works on a copy and shifts only the translation, so the caps keep the tube's
        // orientation. With a length of 4 and an unscaled matrix they sit 2 either side of the
        // centre.
        mm_mat4_f64 end = transform;
        end.m[12] += side * axis.x;
        end.m[13] += side * axis.y;
        end.m[14] += side * axis.z;
        debug_draw_disc_solid(camera, end, disc_radius, scene_light_gizmo_disc_segments, shade);
    }
    // Set back before the cylinder, which must not be drawn with the caps' state. Both are
    // switched on outright, not returned to what the caller had.
    gl_set_depth_state(true, true);
    gl_set_cull_enabled(true);

    shade.a = scene_light_gizmo_tube_body_alpha;
    platform.draw_cylinder_solid(camera, transform, disc_radius, length, shade);
}
