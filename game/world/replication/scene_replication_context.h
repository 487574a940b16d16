#pragma once

#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class c_network_message_sink;
class c_network_peer;
class c_resource_manager_deferred;
class c_scene_vehicle_group;
class mm_file_system;

// What one replication call of the host reaches beyond the world's own members.
struct scene_replication_context
{
    // The save's working folder lives in the user folder of this file system.
    mm_file_system* files = nullptr;
    // The host's peers, its own loopback player among them; events go into each peer's
    // current update.
    mm_queue_owned<c_network_peer>* peers = nullptr;
    uint32_t host_tick = 0;
    c_resource_manager_deferred* resources = nullptr;
    // What woken objects announce themselves through; null: nothing.
    c_network_message_sink* object_events = nullptr;
    // The game state's selected vehicles; each that names a vehicle leaving the world is
    // nulled. Any may be null.
    c_scene_vehicle_group** selected_vehicles[3] = {};
};
