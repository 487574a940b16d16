#pragma once

#include "engine/foundation/math/mm_mat4.h"

#include <cstdint>

class c_scene_object_character;
class c_scene_object_creature;
class c_scene_object_movable;
class mm_physics_scene;

// A creature holds one thing in its mouth: a movable prop or a seized character (by the
// ragdoll body nearest its mouth), fixed to its main body at the mouth frame.

// The mouth frame in the creature's own frame: the head transform moved by the species'
// mouth offset and a little down and forward, both by the creature's scale.
mm_mat4 creature_mouth_hold_frame(const c_scene_object_creature& creature);

void creature_pick_up_movable(mm_physics_scene& scene, c_scene_object_creature& creature,
                              c_scene_object_movable& movable);
// The carried-object attachment is cleared whatever the creature holds.
void creature_drop_movable(mm_physics_scene& scene, c_scene_object_creature& creature);
// The character is detached from everything and goes limp; anything the creature held is
// let go first. A ragdoll without bodies is held without a constraint. Returns the
// creature's object id.
uint32_t creature_grab_character(mm_physics_scene& scene, c_scene_object_creature& creature,
                                 c_scene_object_character& character);
// A released character gets up unless its health is gone, then it stays a ragdoll.
void creature_release_character(mm_physics_scene& scene, c_scene_object_creature& creature);
