#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>
#include <span>

class c_audio_positional_manager;
class c_audio_sound_bank;
class c_network_peer;
class c_resource_manager_deferred;
class c_scene_ocean;
class c_scene_vehicle_body;
class c_vehicle_local_container;
class c_vehicle_spawn_list;
class c_water_splash_list;
class c_world_tile_layout;
class dynamic_object_store;
class mm_physics_scene;

// A player of the session as the fish see it: the record the events go to (its position
// and local flag too), and where its view is, when it has one.
struct wildlife_player
{
    c_network_peer* peer = nullptr;
    bool has_viewer = false;
    mm_vec3_f64 viewer_position{0.0, 0.0, 0.0};
};

// What one wildlife tick reads and changes in the world. Null members are worlds without
// that part: no characters, vehicles, splashes or sounds.
struct wildlife_tick_args
{
    // The viewer position of the world tick; birds beyond 2828 m of it go.
    mm_vec3_f64 focus{0.0, 0.0, 0.0};
    mm_physics_scene* physics = nullptr;
    const c_scene_ocean* ocean = nullptr;
    const c_world_tile_layout* tiles = nullptr;
    dynamic_object_store* objects = nullptr;
    const c_vehicle_spawn_list* vehicle_spawns = nullptr;
    const c_vehicle_local_container* vehicles = nullptr;
    // The world tick's bodies, asked in order for flooded compartments.
    std::span<c_scene_vehicle_body* const> vehicle_bodies;
    // Sets the fish limit (32 each).
    uint32_t player_count = 1;
    std::span<const wildlife_player> players;
    c_water_splash_list* splashes = nullptr;
    c_resource_manager_deferred* resources = nullptr;
    c_audio_positional_manager* audio = nullptr;
    const c_audio_sound_bank* sounds = nullptr;
};
