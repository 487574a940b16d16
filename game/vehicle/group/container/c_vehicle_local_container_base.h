#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

class c_scene_vehicle_body;
class c_scene_vehicle_group;

// What other systems ask of the peer's vehicles by id; only spawned vehicles answer,
// except get_vehicle, which answers in any state.
class c_vehicle_local_container_base
{
public:
    virtual ~c_vehicle_local_container_base() = default;
    virtual bool get_body_transform(uint32_t vehicle_id, uint32_t body_index, mm_mat4_f64& out) const = 0;
    virtual bool get_vehicle_transform(uint32_t vehicle_id, mm_mat4_f64& out) const = 0;
    virtual bool get_vehicle_bounds(uint32_t vehicle_id, mm_aabb_f64& out) const = 0;
    virtual c_scene_vehicle_body* get_body(uint32_t vehicle_id, uint32_t body_index) const = 0;
    virtual c_scene_vehicle_group* get_vehicle(uint32_t vehicle_id) const = 0;
};
