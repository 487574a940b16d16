/*
 * Tests a world point against a vehicle's bounds by taking the point into the vehicle's own frame,
 * where plain comparisons per axis are enough however the vehicle is turned.
 */
#include "game/session/vehicles/vehicle_bounds_hold.h"

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

bool vehicle_bounds_hold(const c_scene_vehicle_group& group, const mm_vec3_f64& at, double margin)
{
    mm_aabb_f64 bounds;
    group.get_bounds(bounds);
    const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(group.transform, at);
    // The edges count as inside: with a maximum of 2 and a margin of 1, 3.0 holds and 3.1 does
    // not.
    return local.x >= bounds.min.x - margin && local.y >= bounds.min.y - margin && local.z >= bounds.min.z - margin &&
           local.x <= bounds.max.x + margin && local.y <= bounds.max.y + margin && local.z <= bounds.max.z + margin;
}
