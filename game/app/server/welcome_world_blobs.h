#pragma once

class c_scene;
class c_server_to_client_event_list;

// The world's saved state that a joining player's tiles do not carry, as the host writes it
// for the welcome: the trees' states, the oil spill's cells, then the environment's six
// parts (sources, ropes, fish with the next fish id, volcanoes, minerals, the oil spill's
// streaming state).
void welcome_push_world_blobs(c_scene& world, c_server_to_client_event_list& events);
