#pragma once

#include "engine/net/records/event_item_records.h"

#include <cstdint>
#include <span>

class c_client_to_server_request_queue;
class c_game_data;
class c_network_message_sink;
class c_vehicle_local_container_base;
class c_vehicle_spawn_list;
class dynamic_object_store;
class c_ladder_registry;
class c_particle_system;
class c_resource_manager_deferred;
class c_scene_base;
class c_scene_ocean;
class c_scene_weather;
class c_world_source_registry;
class volcano_manager;
class mm_file_system;
class mm_physics_scene;
class mm_task_worker;

// What a cell's steps reach in the running world. Pointers may be null where a step does
// not need them (a client keeps no state files, a host sends no requests).
struct tile_cell_world
{
    mm_task_worker* worker = nullptr;
    mm_file_system* files = nullptr;
    c_resource_manager_deferred* resources = nullptr;
    mm_physics_scene* physics = nullptr;
    c_ladder_registry* ladders = nullptr;
    c_particle_system* particles = nullptr;
    c_world_source_registry* sources = nullptr;
    // The world's volcanoes: a cell's lava bodies are linked to its volcano.
    volcano_manager* volcanoes = nullptr;
    const c_scene_ocean* ocean = nullptr;
    c_client_to_server_request_queue* requests = nullptr;
    // The world's islands, where the sea floor is pinned to their heights.
    std::span<const tile_island_record> islands;
    uint32_t season_flags = 0;
    // Where type-0 zones shelter from the wind.
    c_scene_weather* weather = nullptr;
    // Told of every tile that goes live.
    c_scene_base* scene = nullptr;
    // The game setting that gives every island as bought.
    bool unlock_all_islands = false;
    // The world's vehicle records, where a live tile finds or spawns its parked vehicles.
    c_vehicle_spawn_list* vehicle_spawns = nullptr;
    // The vehicles in the world: tile fires ride on them and fuel points fill them.
    const c_vehicle_local_container_base* vehicles = nullptr;
    // Where the host's animals of a live tile go.
    dynamic_object_store* objects = nullptr;
    // The session's money: a station sells only while there is some.
    const c_game_data* game_data = nullptr;
    // Every peer's event list, for the fuel the stations trade.
    c_network_message_sink* messages = nullptr;
};
