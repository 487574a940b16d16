#pragma once

#include <cstdint>
#include <functional>
#include <span>

class c_audio_positional_manager;
class c_audio_sound_bank;
class c_particle_system;
class c_resource_manager_deferred;
class c_scene_vehicle_body;
class c_vehicle_world_ocean;
class c_vehicle_world_weather;
class c_water_splash_list;
class c_world_source_registry;
class mm_physics_scene;
struct physics_user_record;

// What one flight step of the world's projectiles reaches. Null services are absent: no
// physics as nothing to hit, no ocean as no sea, no weather as still air, no audio or
// sounds as silence, no particles as no trails.
struct projectile_flight_args
{
    c_resource_manager_deferred* resources = nullptr;
    mm_physics_scene* physics = nullptr;
    c_world_source_registry* sources = nullptr;
    const c_vehicle_world_ocean* ocean = nullptr;
    const c_vehicle_world_weather* weather = nullptr;
    c_water_splash_list* splashes = nullptr;
    std::span<c_scene_vehicle_body* const> vehicle_bodies;
    c_particle_system* particles = nullptr;
    c_audio_positional_manager* audio = nullptr;
    const c_audio_sound_bank* sounds = nullptr;
    // The player list's answer: whether the character behind the record is the player of
    // that peer id. Empty: no character is anyone's.
    std::function<bool(const physics_user_record& character, uint16_t peer_id)> is_players_character;
};
