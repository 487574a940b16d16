/*
 * Moves a fire along with the vehicle it burns on and, once the fire is lit, tries a single time
 * to mark a voxel beneath it. The position is worked out afresh from the vehicle's transform on
 * each call, and the voxel search then starts from that new position.
 */
#include "game/world/environment/sources/world_fire_follow_vehicle.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/group/container/c_vehicle_local_container_base.h"
#include "game/world/environment/sources/world_fire_source.h"

namespace
{
// Voxels tested below the fire, its own included.
constexpr int32_t fire_follow_depth = 8;
// The voxel flag of the cells a fire on a vehicle can mark.
constexpr uint32_t fire_follow_voxel_flag = 1u << 4;
} // namespace

void world_fire_follow_vehicle(world_fire_source& fire, const c_vehicle_local_container_base& vehicles)
{
    if (fire.vehicle_id == 0)
        return;
    mm_mat4_f64 transform;
    mm_aabb_f64 bounds;
    // If either lookup fails, the fire keeps its last position and stays unmarked, so a later call
    // can still do both.
    if (!vehicles.get_vehicle_transform(fire.vehicle_id, transform) ||
        !vehicles.get_vehicle_bounds(fire.vehicle_id, bounds))
        return;
    mm_mat4_f64 centre;
    math_mat4_f64_translation(centre) = {(bounds.min.x + bounds.max.x) * 0.5, (bounds.min.y + bounds.max.y) * 0.5,
                                         (bounds.min.z + bounds.max.z) * 0.5};
    // The fire's own offset is applied first, then the shift to the centre, then the vehicle's
    // transform. With local bounds from -2 to 6 the centre is 2; an offset of 1 gives 3, or 103 on
    // an unrotated vehicle at 100.
    const mm_mat4_f64 placed = math_mat4_f64_mul(math_mat4_f64_mul(transform, centre),
                                                 math_mat4_f64_from_mat4(fire.transform));
    fire.position = math_mat4_f64_translation(placed);

    if (fire.lit == 0 || fire.marked != 0)
        return;
    // Set before the search, so there is no second try even when the body is absent or no voxel
    // takes the mark.
    fire.marked = 1;
    c_scene_vehicle_body* body = vehicles.get_body(fire.vehicle_id, 0);
    if (body == nullptr)
        return;
    mm_vec3_s32 voxel = body_world_point_voxel(body, fire.position);
    // Starting at y 5 this tests 5 down to -2. A flagged voxel that refuses the mark does not end
    // the search.
    for (int32_t k = 0; k < fire_follow_depth; ++k, --voxel.y)
    {
        const c_vehicle_voxel_entry* entry = body->voxel_map.find(voxel);
        if (entry != nullptr && (entry->get_flags() & fire_follow_voxel_flag) != 0 &&
            body->mark_voxel(voxel, vehicle_body_voxel_mark::kind_fire))
            return;
    }
}
