#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/templates/mm_queue.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/explosions/explosion_records.h"

#include <cstdint>

class c_particle_system;
class c_projectile_list;
class c_scene_ocean;
class c_tree_manager;
class c_vehicle_local_container;
class c_vehicle_spawn_list;
class c_world_source_registry;
class dynamic_object_store;
class mm_physics_scene;
class mm_physics_scene_object;
struct physics_user_record;

// A fish as blasts and hits need it.
struct explosion_fish
{
    uint32_t uid = 0;
    mm_mat4_f64 transform;
    // Null while the fish has no body.
    mm_physics_scene_object* capsule = nullptr;
};

// What the explosions ask of the wildlife: the fish behind a physics object, and a scare.
class c_explosion_wildlife
{
public:
    virtual ~c_explosion_wildlife() = default;
    // The fish the contact record names; false when there is none.
    virtual bool find_fish(const physics_user_record& record, explosion_fish& out) = 0;
    // Birds and fish within the radius flee.
    virtual void add_disturbance(const mm_vec3_f64& position, float radius) = 0;
};

// The world's members the blast waves, bombs and hits use, gathered by the world tick. A
// null member is taken as absent: no effects, nobody told, nothing there.
struct explosion_world
{
    mm_physics_scene* physics = nullptr;
    c_projectile_list* projectiles = nullptr;
    c_particle_system* particles = nullptr;
    const c_scene_ocean* ocean = nullptr;
    c_world_source_registry* sources = nullptr;
    c_tree_manager* trees = nullptr;
    dynamic_object_store* dynamic_objects = nullptr;
    c_vehicle_local_container* vehicles = nullptr;
    c_vehicle_spawn_list* vehicle_spawns = nullptr;
    c_explosion_wildlife* wildlife = nullptr;
    // Null: the process's settings.
    const game_settings::difficulty* settings = nullptr;
    // Every player of the session; each takes every event.
    c_network_message_sink* players = nullptr;
    mm_queue<meteor_impact>* meteor_impacts = nullptr;
    mm_queue<bomb_fuse>* bomb_fuses = nullptr;
    // The vehicles destroyed this tick, which the world tick announces.
    mm_queue<uint32_t>* despawned_vehicles = nullptr;

    const game_settings::difficulty& get_settings() const
    {
        return settings != nullptr ? *settings : game_settings_get_difficulty_settings();
    }

    // Calls `push` with the event list of every player.
    template <class push_t>
    void send_to_players(push_t&& push) const
    {
        if (players == nullptr)
            return;
        for (const c_network_message_sink::peer& player : players->peers)
            if (player.update != nullptr)
                push(*player.update);
    }
};
