#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"

#include <cstdint>

class c_resource_manager_deferred;
class c_scene_vehicle_group;
class mm_physics_scene;

// What the world's ropes must hear of vehicles: their spawning, despawning and resets.
class c_scene_ropes_base
{
public:
    virtual ~c_scene_ropes_base() = default;

    // The ropes the vehicle's editor drew between its hooks, made inactive.
    virtual void add_vehicle_links(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                   c_scene_vehicle_group& group) = 0;
    // Ropes waiting for this vehicle whose other end is present get physics again.
    virtual void activate_vehicle_ropes(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                        c_scene_vehicle_group& group) = 0;
    virtual void deactivate_vehicle_ropes(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                          uint32_t vehicle_id) = 0;
    virtual void remove_vehicle_ropes(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                      uint32_t vehicle_id) = 0;
    // The box of the ropes from the vehicle to other vehicles; false (and `out` untouched)
    // when there are none.
    virtual bool get_vehicle_rope_bounds(uint32_t vehicle_id, mm_aabb_f64& out) const = 0;
    virtual void reset_vehicle_ropes(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                                     uint32_t vehicle_id) = 0;
};
