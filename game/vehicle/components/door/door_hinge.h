#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"

class c_scene_vehicle_component_door;
class component_definition;
class mm_physics_scene;
class mm_physics_scene_object;
struct mm_physics_constraint;

// The hinged leaf the manual and docking doors share: the leaf turned a quarter turn about
// the door's x axis (the other way when the variant mirrors y), hinged at the definition's
// "constraint_pos_parent" and driven between closed (0) and open (a quarter turn).

// The leaf's turn from the door's frame: about x by −90°, by +90° when mirrored in y.
mm_mat4_f64 door_hinge_leaf_turn(const component_definition& definition);
// Makes the leaf and its hinge (limits 0 to a quarter turn, motor opening at full impulse).
mm_physics_constraint* door_create_hinge_leaf(c_scene_vehicle_component_door& door, mm_physics_scene& scene,
                                              mm_physics_scene_object* body_object, const mm_vec3& center);
// The hinge angle as a share of the quarter turn; 0 without a hinge.
float door_hinge_fraction(const mm_physics_constraint* hinge);
// Destroys the hinge, then the leaf.
void door_destroy_hinge_leaf(c_scene_vehicle_component_door& door, mm_physics_scene& scene,
                             mm_physics_constraint*& hinge);
