#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

class c_scene_vehicle_component_base;
class mm_physics_scene_object;

// Where ropes attach to a rope hook: its body's physics object, the point in the body's
// physics frame and the same point in the world; false when the hook's body is not in the
// physics world.
bool rope_hook_get_anchor(const c_scene_vehicle_component_base& hook, mm_physics_scene_object*& out_object,
                          mm_vec3_f64& out_local, mm_vec3_f64& out_world);
