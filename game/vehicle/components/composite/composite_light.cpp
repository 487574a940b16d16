#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_cells.h"

// Where a colour light's point is in the world, worked out once a frame from its body's
// world transform, and the box its light reaches.

void c_scene_vehicle_component_composite::update_light_transform(const mm_mat4_f64& body_world)
{
    light_transform_prev = light_transform;
    if (definition == nullptr)
        return;
    // The definition's point is in voxels of the block, turned with it; a point light needs
    // no turn of its own.
    const mm_vec3_s32& at = definition->light_position;
    const mm_mat4_f64 block = math_mat4_f64_from_mat4(component_local_transform(*this));
    const mm_mat4_f64 point = math_mat4_f64_mul(block, math_mat4_f64_make_translation(at.x * 0.25, at.y * 0.25,
                                                                                       at.z * 0.25));
    const mm_mat4_f64 placed = math_mat4_f64_mul(body_world, point);
    light_transform = mm_mat4_f64{};
    math_mat4_f64_translation(light_transform) = math_mat4_f64_translation(placed);
}

void c_scene_vehicle_component_composite::get_extra_bounds(mm_aabb_f64& out) const
{
    out = mm_aabb_f64{};
    if (get_composite_type() != composite_light)
        return;
    const double range = definition->light_range;
    const mm_vec3_f64& at = math_mat4_f64_translation(light_transform);
    out = {{at.x - range, at.y - range, at.z - range}, {at.x + range, at.y + range, at.z + range}};
}
