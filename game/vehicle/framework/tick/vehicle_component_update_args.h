#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class mm_platform_api;
class c_game_data;
class mm_physics_scene;
class mm_physics_scene_object;
class c_audio_sound_bank;
class c_network_message_sink;
class c_client_to_server_request_queue;
struct vehicle_world;
struct vehicle_tick_context;
struct vehicle_body_bubble;

// What a body hands each of its blocks' `update` every tick.
struct vehicle_component_update_args
{
    mm_platform_api* platform = nullptr;
    c_game_data* game_data = nullptr;
    // The world's ocean, weather, clock, particles and sources.
    const vehicle_world* world = nullptr;
    mm_physics_scene_object* physics_object = nullptr;
    mm_vec3 center_of_mass{};
    // The mass of the body's physics island as the group keeps it; blocks scale their
    // clamped impulses by it.
    float island_mass = 1.0f;
    mm_physics_scene* scene = nullptr;
    mm_vec3 wind_velocity{};
    // The body's underwater bubbles, which propellers emit into.
    mm_queue<vehicle_body_bubble>* bubbles = nullptr;
    uint32_t vehicle_id = 0;
    uint32_t unique_id = 0;
    // World records handed through to the blocks that use them.
    void* world_passthrough[3] = {};
    c_audio_sound_bank* sound_bank = nullptr;
    uint8_t group_byte = 0;
    uint8_t entry_byte = 0;
    c_network_message_sink* message_sink = nullptr;
    // The host's own request queue (spawn coal, weld and unweld drill rods); null elsewhere.
    c_client_to_server_request_queue* requests = nullptr;
    // The tick's own settings and workers (script HTTP and the like).
    const vehicle_tick_context* tick = nullptr;
};
