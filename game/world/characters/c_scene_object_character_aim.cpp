/*
 * Builds the local character's aim transform from the view rotation, turned by yaw and tilted by
 * pitch, and places it at the view position.
 */
#include "game/world/characters/c_scene_object_character.h"

#include "engine/foundation/math/mm_quat.h"

void c_scene_object_character::update_aim(const mm_quat& view_rotation, float yaw, float pitch)
{
    if (!is_local)
        return;
    mm_mat3 turn;
    math_mat3_rotation_y(turn, yaw);
    mm_mat3 tilt;
    math_mat3_rotation_x(tilt, pitch);
    float elements[9];
    math_quat_rotation_elements(view_rotation, elements);
    mm_mat3 base;
    for (int i = 0; i < 9; ++i)
        base.m[i] = elements[i];
    math_mat4_f64_set_identity(aim_transform);
    // The order matters: tilt is applied within the turn, and both within the view's frame.
    math_mat4_f64_set_rotation(aim_transform, math_mat3_mul(base, math_mat3_mul(turn, tilt)));
    math_mat4_f64_translation(aim_transform) = get_view_position(first_person, true);
}
