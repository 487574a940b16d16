/*
 * Works out where a rope meets its hook, in the frame of the hook's body and in the world. The
 * hook's voxel cell, its pivot and its rope offset are summed relative to the centre of mass, then
 * carried through the body's physics transform. On a false return the three outputs keep what the
 * caller had in them.
 */
#include "game/vehicle/components/rope_hook/rope_hook_get_anchor.h"

#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/definitions/component_definition.h"

namespace
{

// The component's integer rotation applied to a vector, as floats.
mm_vec3_f64 rotate(const int32_t (&r)[9], const mm_vec3& v)
{
    // The nine integers are stored by columns: v.x scales r[0] to r[2], so with v = (1, 0, 0) the
    // result is (r[0], r[1], r[2]).
    return {double(float(r[0]) * v.x + float(r[3]) * v.y + float(r[6]) * v.z),
            double(float(r[1]) * v.x + float(r[4]) * v.y + float(r[7]) * v.z),
            double(float(r[2]) * v.x + float(r[5]) * v.y + float(r[8]) * v.z)};
}

} // namespace

bool rope_hook_get_anchor(const c_scene_vehicle_component_base& hook, mm_physics_scene_object*& out_object,
                          mm_vec3_f64& out_local, mm_vec3_f64& out_world)
{
    const c_scene_vehicle_body* body = hook.body;
    if (body == nullptr || body->physics_object == nullptr || hook.definition == nullptr)
        return false;
    const component_definition& definition = *hook.definition;
    const float side = (definition.mirror_flags & 2) != 0 ? -1.0f : 1.0f;
    const mm_vec3 offset = {side * definition.rope_hook_offset.x, side * definition.rope_hook_offset.y,
                            side * definition.rope_hook_offset.z};
    const mm_vec3_f64 pivot = rotate(hook.rotation, definition.constraint_pos_parent);
    const mm_vec3_f64 shift = rotate(hook.rotation, offset);
    // Cells are 0.25 m wide: a hook at x = 4 with the centre of mass at x = 0.3 gets base.x = 0.7.
    const mm_vec3_f64 base = {double(float(hook.voxel_position.x) * 0.25f - body->center_of_mass.x),
                              double(float(hook.voxel_position.y) * 0.25f - body->center_of_mass.y),
                              double(float(hook.voxel_position.z) * 0.25f - body->center_of_mass.z)};
    out_object = body->physics_object;
    out_local = {base.x + pivot.x + shift.x, base.y + pivot.y + shift.y, base.z + pivot.z + shift.z};
    out_world = math_mat4_f64_transform_point(body->physics_object->transform, out_local);
    return true;
}
