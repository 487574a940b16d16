#pragma once

class c_client_to_server_request_queue;
class c_input_state;
class c_scene_object_character;
class mm_ticket_lock;

// The local player's held controls on their way to the host, under the simulation's input
// lock: the character's look becomes the input's look vector; while the simulation is shown,
// each changed part of the input goes out once (buttons, each changed axis in ascending
// order, movement and look, the whole record) and its change mark is cleared; while both game
// states are the world's and the character sits in no seat, the character takes the input at
// once instead of waiting for the host's relay. Buttons travel and are held in the
// character's bit order.
void queue_local_input_requests(c_input_state& input, mm_ticket_lock& input_lock, c_scene_object_character* character,
                                bool simulation_current, bool world_takes_input,
                                c_client_to_server_request_queue& queue);
