#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_scene_vehicle_component_base;
struct vehicle_raycast_hit;

// What a voxel hit of a vehicle's ray cast tells about its block: whether the ray really
// meets the block there (a half face can be missed, a block may only be its mesh), and
// where, when a mesh gave the point (else the point is where the cast entered the voxel).
struct vehicle_hit_pick
{
    bool accepted = false;
    bool has_point = false;
    mm_vec3_f64 point;
};

// The face the ray entered the hit voxel by (0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z); 1 when the
// ray starts inside the voxel.
int32_t vehicle_hit_entry_face(const vehicle_raycast_hit& hit);

// The block's world frame (metres of the block) through its body's physics transform; the
// body must have a physics object.
mm_mat4_f64 vehicle_component_world(const c_scene_vehicle_component_base& component);

// The world centre of the block's voxel; false when its body has no physics object.
bool vehicle_component_voxel_centre(const c_scene_vehicle_component_base& component, mm_vec3_f64& out);

// The hit's block examined along `ray` (a unit direction): its surface at the entry face,
// a half face's triangle, its other surfaces, then its meshes; with
// `accept_microprocessor_voxel` a microcontroller takes the voxel itself.
vehicle_hit_pick vehicle_hit_examine(const vehicle_raycast_hit& hit, const mm_ray& ray,
                                     bool accept_microprocessor_voxel);
