#pragma once

#include "engine/templates/mm_queue_owned.h"

class c_audio_positional_manager;
class c_client_to_server_request_queue;
class c_game_data;
class c_network_message_sink;
class c_network_peer;
class c_resource_manager_deferred;
class mm_physics_scene;
struct vehicle_world;

// The world services the container's tick hands unchanged to the vehicles' steps. Null
// members mean the service is absent; the scene and resources are required.
struct vehicle_container_tick_args
{
    mm_physics_scene* scene = nullptr;
    c_resource_manager_deferred* resources = nullptr;
    const vehicle_world* world = nullptr;
    c_game_data* game_data = nullptr;
    c_audio_positional_manager* audio = nullptr;
    c_client_to_server_request_queue* requests = nullptr;
    c_network_message_sink* message_sink = nullptr;
    // The other peers, for the rail bogies' notices (host only).
    mm_queue_owned<c_network_peer>* peers = nullptr;
    bool host = false;
    bool vehicle_damage = true;
};
