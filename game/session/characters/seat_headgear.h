#pragma once

#include <cstdint>

class c_client_to_server_request_queue;
class c_scene_object_character;
class c_scene_vehicle_component_seat;

// Whether the seat has a headgear mesh of its own to lend: the headset, the pilot mask and
// the helicopter helmet, the three a seat offers, each with its mesh in the hat table.
bool seat_lends_hat_mesh(const c_scene_vehicle_component_seat& seat);

// The character's look with the hat override number, sent to the host as the wardrobe's
// result (a binary document with an empty root name). Nothing without a look.
void seat_headgear_send_look(c_scene_object_character& character, int32_t hat_mesh_override,
                             c_client_to_server_request_queue* requests);
