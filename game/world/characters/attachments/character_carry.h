#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

class c_scene_object_character;
class c_scene_object_creature;
class c_scene_object_movable;
class mm_physics_scene;

// A character carries at most one thing: another character (fixed to its capsule), a
// movable (no constraint; the update keeps it in front of the carrier) or a creature
// (fixed to its capsule). Each pick-up sets both links and the carrier's saved attachment.

// Nothing unless both exist, they differ and the carrier is free. The carried one leaves
// its ladder and stops following first.
void character_pick_up_character(mm_physics_scene& scene, c_scene_object_character* carrier,
                                 c_scene_object_character* carried);
void character_pick_up_movable(mm_physics_scene& scene, c_scene_object_character& character,
                               c_scene_object_movable& movable);
// Nothing unless both exist; the creature is detached from everything first.
void character_pick_up_creature(mm_physics_scene& scene, c_scene_object_character* character,
                                c_scene_object_creature* creature);
// Lets go of what the character carries. A thrown character goes through the delayed
// release; a movable is thrown only after the throw input was held more than 10 ticks.
void character_drop_carried(mm_physics_scene& scene, c_scene_object_character& character, bool throw_it);

// Half a metre ahead of the character along its heading, at its height.
mm_vec3_f64 character_point_in_front(c_scene_object_character& character);
// The carrier's two sensors ignore (or stop ignoring) the carried character's bodies and sensors.
void character_ghosts_ignore_character(mm_physics_scene& scene, c_scene_object_character& carrier,
                                       c_scene_object_character& carried, bool ignore);
