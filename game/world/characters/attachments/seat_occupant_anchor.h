#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"

class c_scene_vehicle_component_seat;
class mm_physics_scene_object;

// Where a seat holds its occupant: the physics object the seat's fixed constraint joins (the
// swinging body of a hanging seat, else the seat's vehicle body), the occupant's frame in
// that object (the constraint's frame A) and the same frame in the world.
struct seat_occupant_anchor
{
    mm_physics_scene_object* object = nullptr;
    mm_mat4_f64 local;
    mm_mat4_f64 world;
};

// The anchor of `point`, given in the seat frame, with the seat frame's rotation turned by
// `turn` (applied in the seat frame). False, with `out` untouched, when the seat has no body
// or its body has no physics object: such a seat places nobody.
bool seat_occupant_anchor_at(const c_scene_vehicle_component_seat& seat, const mm_vec3& point, const mm_mat3& turn,
                             seat_occupant_anchor& out);

// A point of the seat block's own frame (its definition's) in its body's physics frame:
// turned by the block's rotation, moved to its voxel and from the body's centre of mass.
// A seat without a body gives the point in the block frame at its voxel.
mm_vec3 seat_point_in_body(const c_scene_vehicle_component_seat& seat, const mm_vec3& point);

// The velocity of the seat's voxel centre: its body's linear velocity plus the angular
// velocity across the lever from the body's centre of mass. Zero without physics.
mm_vec3 seat_point_velocity(const c_scene_vehicle_component_seat& seat);
