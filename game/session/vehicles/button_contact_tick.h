#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

class c_game_state_logic;
class c_scene_vehicle_component_base;
class mm_network_api;
struct c_button_contact;

// The host's step for the parts that press other vehicles' buttons: contacts nobody holds
// any more are dropped, a held button out of the probe's reach is let go, and each change
// of a contact's press becomes the request a hand would send (press, release, a manual
// door, a repair), through the host's own request queue. A peer that does not host does
// nothing.
void button_contact_tick(c_game_state_logic& logic, mm_network_api& network);

// The block the contact's probe touches, nearest first: a block's voxels within 0.75 m of
// the probe's start (the contact's own part never), then a moving part the physics ray
// meets. Writes the touched point in the block's frame into the contact and the world
// point; null when nothing is touched.
c_scene_vehicle_component_base* find_contact_component(c_game_state_logic& logic, c_button_contact& contact,
                                                       mm_vec3_f64& world_point);
