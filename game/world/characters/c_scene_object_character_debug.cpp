/*
 * Draws a character's look, motion, route, arms and eye line through the platform, reading its
 * state and changing none of it. Positions are in world space, and the two helpers only build
 * marker matrices and offset points. The entries of debug_lines come last, in their own colours.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/platform/mm_platform_api.h"
#include "game/world/characters/c_scene_object_character.h"

#include <cmath>

namespace
{
mm_mat4_f64 character_debug_at(const mm_vec3_f64& position)
{
    // Only the translation is written, so an unturned marker relies on a new matrix starting as
    // the identity.
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = position;
    return m;
}

mm_vec3_f64 character_debug_plus(const mm_vec3_f64& a, double x, double y, double z)
{
    return {a.x + x, a.y + y, a.z + z};
}
} // namespace

void c_scene_object_character::draw_debug(mm_platform_api& platform, const mm_camera& camera) const
{
    const mm_vec3_f64 position = math_mat4_f64_translation(transform);
    const mm_mat3 look = get_look_rotation(false);
    // The forward axis of the look rotation.
    const mm_vec3_f64 ahead = character_debug_plus(position, look.m[6], look.m[7], look.m[8]);
    platform.draw_sphere(camera, character_debug_at(ahead), 0.25f, 8, math_color8_from_u32(0xFF00FFFFu));
    platform.draw_box_solid_centered(camera, transform, {0.5, 0.5, 0.5}, math_color8_from_u32(0x6400FF00u));
    platform.draw_line(camera, position, ahead, math_color8_from_u32(0x6400FF00u));

    // Drawn at the vector's own length, so a longer line means a larger move.
    platform.draw_line(camera, position,
                       character_debug_plus(position, last_move_vector.x, last_move_vector.y, last_move_vector.z),
                       math_color8_from_u32(0xFF0080FFu));
    float yaw = 0.0f, pitch = 0.0f;
    get_look_angles(yaw, pitch);
    // Yaw alone, kept level: yaw 0 points along +Z, a quarter turn along +X.
    platform.draw_line(camera, position, character_debug_plus(position, std::sin(yaw), 0.0, std::cos(yaw)),
                       math_color8_from_u32(0xFFFFFF00u));

    // Each leg starts where the last one ended, so the route reads from the character through the
    // waypoints in order.
    mm_vec3_f64 previous = position;
    for (const follow_waypoint& entry : ai_controller.follow_waypoints)
    {
        const mm_vec3_f64& waypoint = entry.world_position;
        platform.draw_box_solid_centered(camera, character_debug_at(waypoint), {0.25, 0.25, 0.25},
                                         math_color8_from_u32(0x32FFFF00u));
        platform.draw_line(camera, previous, waypoint, math_color8_from_u32(0x32FFFF00u));
        previous = waypoint;
    }

    // At zero blend update_arm_reach returns before solving, so the arms would show an old pose.
    if (reach_blend.get() > 0.0f)
    {
        right_arm.draw_debug(platform, camera);
        left_arm.draw_debug(platform, camera);
    }

    platform.draw_sphere(camera, render_transforms[0], 0.02f, 8, math_color8_from_u32(0xFF00FFFFu));
    // With both flags false this is the eye point measured from the body, not the head bone.
    const mm_vec3_f64 eye = get_view_position(false, false);
    platform.draw_line(camera, eye,
                       character_debug_plus(eye, render_transforms[0].m[8], render_transforms[0].m[9],
                                            render_transforms[0].m[10]),
                       math_color8_from_u32(0x6400FF00u));

    for (const character_debug_line& line : debug_lines)
        platform.draw_line(camera, line.from, line.to, math_color8_from_u32(line.colour));
}
