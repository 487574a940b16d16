#pragma once

#include "engine/foundation/math/mm_vec.h"

class c_ladder_registry;
class c_scene_object_character;
class c_scene_object_ladder;
class c_scene_vehicle_component_ladder;
class mm_physics_scene;

// Hangs the character on the ladder of the block or of the tile object (the block wins):
// any seat or ladder is left first, the character is placed on the ladder's segment at
// least min(0.5, 0.58 / length) of its length from either end, turned with the ladder and
// held by a slider along its axis. Neither given: nothing.
void character_attach_to_ladder(mm_physics_scene& scene, c_scene_object_character& character,
                                c_scene_vehicle_component_ladder* component, c_scene_object_ladder* tile_ladder);

// Takes the character off its ladder with `push` (an impulse of 60 × push), upright, with
// world look angles. An AI follower at its leader's recorded exit uses the leader's place
// and push instead. Not on a ladder: nothing.
void character_detach_from_ladder(mm_physics_scene& scene, c_scene_object_character& character, const mm_vec3& push);

// Ends following (state 5 only): the follower joins the leader and takes over the
// unreplayed waypoints.
void character_stop_following(mm_physics_scene& scene, c_scene_object_character& character);
// Takes the character out of its follow chain whatever its state: its follower joins its
// leader and takes over its unreplayed waypoints, and no link to it is left.
void character_leave_follow_chain(c_scene_object_character& character);

// A ladder that goes away lets its climbers go with zero push, on `scene`.
void character_ladder_register_release(c_ladder_registry& registry, mm_physics_scene& scene);
