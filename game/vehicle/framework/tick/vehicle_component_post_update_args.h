#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "game/vehicle/group/container/fire_ignition_request.h"
#include "game/vehicle/body/hull/surface_refresh_request.h"

#include <cstdint>

class c_game_data;
class mm_physics_scene;
class mm_physics_scene_object;
class c_network_message_sink;
class c_client_to_server_request_queue;
struct vehicle_world;

// What a body hands each of its blocks' `post_update` every tick.
struct vehicle_component_post_update_args
{
    c_game_data* game_data = nullptr;
    mm_physics_scene* scene = nullptr;
    const vehicle_world* world = nullptr;
    mm_physics_scene_object* physics_object = nullptr;
    mm_vec3 center_of_mass{};
    float island_mass = 1.0f;
    uint8_t group_byte = 0;
    uint8_t entry_byte = 0;
    // Blocks that should catch fire; served after the vehicles have ticked.
    fire_ignition_request_list* ignition_requests = nullptr;
    uint32_t vehicle_id = 0;
    c_network_message_sink* message_sink = nullptr;
    // The host's own request queue (spawn coal, weld and unweld drill rods); null elsewhere.
    c_client_to_server_request_queue* requests = nullptr;
    // Blocks whose hull surfaces must be entered again; served after the vehicles have ticked.
    surface_refresh_request_list* surface_refresh_requests = nullptr;
};
