/*
 * Draws an animal's state as lines and a box over the scene without changing the animal.
 * Everything starts from one frame, the body's when there is one and otherwise the object's own.
 * The local axes are turned into world space through that frame, while the probes, the target and
 * the limb lines are drawn from stored positions.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_api.h"
#include "game/world/creatures/c_scene_object_animal.h"

namespace
{

// The frame only rotates the axis; its translation is left out because the start point is given
// separately.
mm_vec3_f64 animal_debug_along(const mm_vec3_f64& from, const mm_mat4_f64& frame, const mm_vec3& axis, double length)
{
    const mm_vec3_f64 d = math_mat4_f64_rotate_vec3(frame, {double(axis.x), double(axis.y), double(axis.z)});
    return {from.x + d.x * length, from.y + d.y * length, from.z + d.z * length};
}

} // namespace

void c_scene_object_animal::draw_debug(mm_platform_api& platform, const mm_camera& camera) const
{
    const mm_mat4_f64& frame = body != nullptr ? body->transform : transform;
    const mm_vec3_f64 position = math_mat4_f64_translation(frame);
    mm_vec3 side;
    // The side axis isn't stored, so it is derived from the other two: up x and forward y give z.
    math_vec3_cross(side, up_axis, forward_axis);
    platform.draw_line(camera, position, animal_debug_along(position, frame, forward_axis, 2.0),
                       math_color8_from_u32(0xff0000ffu));
    platform.draw_line(camera, position, animal_debug_along(position, frame, side, 2.0),
                       math_color8_from_u32(0xff00ff00u));
    platform.draw_line(camera, position, animal_debug_along(position, frame, up_axis, 2.0),
                       math_color8_from_u32(0xffff0000u));
    // The colour separates probes that hit something from those that didn't.
    for (const whisker_probe& probe : probes)
        platform.draw_line(camera, probe.start, probe.end,
                           math_color8_from_u32(probe.hit != 0 ? 0x40ff00ffu : 0x4000ffffu));

    // State 0 and any value not listed below keep this colour.
    uint32_t state_colour = 0xff00ff00u;
    switch (behaviour_state)
    {
    case 1: state_colour = 0xff0080ffu; break;
    case 2: state_colour = 0xff00ff80u; break;
    case 3: state_colour = 0xff0000ffu; break;
    case 4: state_colour = 0xff000080u; break;
    case 5: state_colour = 0xffffff00u; break;
    default: break;
    }
    mm_mat4_f64 marker;
    // Only the translation is set, so the box floats 2 units above the animal along world y and
    // doesn't turn with it.
    math_mat4_f64_translation(marker) = {position.x, position.y + 2.0, position.z};
    platform.draw_box_solid_centered(camera, marker, {1.0, 1.0, 1.0}, math_color8_from_u32(state_colour));
    platform.draw_line(camera, position, target_position, math_color8_from_u32(0x80ffffffu));
    if (type == animal_type_kraken)
        for (const kraken_debug_line& line : limbs.debug_lines)
            platform.draw_line(camera, line.start, line.end, math_color8_from_u32(0xffff00ffu));
}
