#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/body/vehicle_body_build.h"
#include "game/vehicle/group/spawning/vehicle_pending_record.h"

#include <cstdint>

class c_audio_manager;
class c_audio_positional_manager;
class c_audio_sound_bank;
class c_client_to_server_request_queue;
class c_game_data;
class c_resource_manager_deferred;
class c_scene_vehicle_component_base;
class c_vehicle_world_ladders;
class c_vehicle_world_characters;
class c_vehicle_world_radios;
class component_definition_library;
class mm_file_system;
class mm_physics_scene;
class vehicle_spawn_callbacks;
struct vehicle_world;

// The world-wide lists of coupling components of every spawned vehicle; the coupling step
// of the tick pairs their members.
struct vehicle_coupling_lists
{
    mm_queue<c_scene_vehicle_component_base*> connectors;
    mm_queue<c_scene_vehicle_component_base*> belt_weapons;
    mm_queue<c_scene_vehicle_component_base*> docking_doors;
    mm_queue<c_scene_vehicle_component_base*> nuclear_parts;
};

// Document format of a vehicle load.
enum e_vehicle_load_format : int32_t
{
    vehicle_load_format_xml = 0,
    vehicle_load_format_binary = 1,
};

// What a vehicle load reads with; it runs off the logic thread and touches nothing else.
struct vehicle_load_args
{
    mm_physics_scene* scene = nullptr;
    component_definition_library* library = nullptr;
    // Null: no guns are loaded at the start.
    c_game_data* game_data = nullptr;
    int32_t format = vehicle_load_format_xml;
    bool is_first_spawn = false;
    bool player_created = false;
};

// What putting a loaded vehicle into the world uses; null services are skipped.
struct vehicle_add_to_world_args
{
    c_resource_manager_deferred* resources = nullptr;
    mm_physics_scene* scene = nullptr;
    const vehicle_world* world = nullptr;
    c_audio_sound_bank* sound_bank = nullptr;
    mm_file_system* files = nullptr;
    vehicle_coupling_lists* couplers = nullptr;
    vehicle_spawn_callbacks* callbacks = nullptr;
    // One per body in body order, as the load filled them.
    mm_queue_owned<vehicle_body_build>* builds = nullptr;
    c_vehicle_world_ladders* ladders = nullptr;
    c_client_to_server_request_queue* requests = nullptr;
    bool is_first_spawn = false;
    // What the blocks keep for their sounds while in the world; null: nothing.
    c_audio_manager* audio = nullptr;
    c_audio_positional_manager* positional_audio = nullptr;
    // The world's records of vehicles not yet spawned; null when it keeps none.
    vehicle_pending_record_list* pending = nullptr;
};

struct vehicle_remove_from_world_args
{
    c_resource_manager_deferred* resources = nullptr;
    mm_physics_scene* scene = nullptr;
    vehicle_coupling_lists* couplers = nullptr;
    vehicle_spawn_callbacks* callbacks = nullptr;
    c_vehicle_world_ladders* ladders = nullptr;
    // The world's radio list the vehicle's radios leave; null: none.
    c_vehicle_world_radios* radios = nullptr;
    // The world's characters, which let go of the vehicle before it leaves; null: none.
    c_vehicle_world_characters* characters = nullptr;
};
