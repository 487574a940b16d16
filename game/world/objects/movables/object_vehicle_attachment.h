#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

class c_scene_object_movable;
class c_scene_vehicle_group;
class mm_physics_scene;

// Fixes the movable where it is to the vehicle's body of that unique id with a fixed
// constraint; with `use_component` and a door at `voxel`, to the door's moving leaf instead.
// A null vehicle, an unknown body or a body without physics fixes nothing.
void attach_object_to_vehicle(c_scene_vehicle_group* vehicle, uint32_t body_id, bool use_component,
                              const mm_vec3_s32& voxel, mm_physics_scene& scene, c_scene_object_movable& movable);

// Frees the movable from the vehicle's body: the body's list, the constraint and the links
// go, a charge's record stops naming its target, and the movable falls (collision flags 0,
// woken).
void detach_object_from_vehicle(mm_physics_scene& scene, c_scene_object_movable& movable,
                                c_scene_vehicle_group* vehicle, uint32_t body_id);
