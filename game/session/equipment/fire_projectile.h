#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_scene_object_character;
class mm_network_api;

// A hand weapon of this peer's own character fires: the shot leaves the aim transform at
// `local_offset` within a cone of the recoil and the weapon's spread (two draws of the
// character's generator), flies in this world at once, is announced to the host and shakes
// the camera once. Nothing for another peer's character.
void fire_projectile(c_game_state_logic& logic, mm_network_api& session, c_event_logic_to_game_queue& events,
                     c_scene_object_character& character, const mm_vec3& local_offset, float speed, float spread,
                     uint32_t projectile_kind);
