/*
 * Splits a placed component's 3 by 3 integer rotation into its three rows, one per axis, and the
 * mirrored variant starts from those rows and negates each one whose mirror bit is set.
 */
#include "game/vehicle/framework/placement/component_axes.h"

#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/definitions/component_definition.h"

component_axes component_rotation_axes(const c_scene_vehicle_component_base& component)
{
    const int32_t* r = component.rotation;
    return {{r[0], r[1], r[2]}, {r[3], r[4], r[5]}, {r[6], r[7], r[8]}};
}

component_axes component_mirrored_axes(const c_scene_vehicle_component_base& component)
{
    component_axes axes = component_rotation_axes(component);
    // Without a definition nothing is mirrored. Flags of 5, for instance, negate x and z and leave
    // y alone.
    const uint8_t flags = component.definition != nullptr ? component.definition->mirror_flags : 0;
    if ((flags & 1) != 0)
        axes.x = negated_vec3_s32(axes.x);
    if ((flags & 2) != 0)
        axes.y = negated_vec3_s32(axes.y);
    if ((flags & 4) != 0)
        axes.z = negated_vec3_s32(axes.z);
    return axes;
}
