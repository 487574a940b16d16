#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/world/c_vehicle_world_radios.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/effects/c_flare_registry.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/environment/sources/world_noise_list.h"
#include "support/host_flag.h"
#include "support/world_scene.h"

#include <cstdint>

// A store with the real lists its live records join: Bullet, the registry, the particle
// system, the flare register, the radio list, and two peers' event lists besides the host's
// own player. Torn down as the world tears its store down.
struct dynamic_object_world
{
    host_flag host;
    world_scene scene;
    c_resource_manager_deferred queue;
    mm_file_system files;
    // The fires and flares emit into the particle system's lists: it outlives them.
    c_particle_system particles;
    c_world_source_registry registry;
    c_flare_registry flares;
    c_vehicle_world_radios radios;
    c_server_to_client_event_list peer_events[2];
    c_server_to_client_event_list local_events;
    c_network_message_sink peers;
    world_noise_list noises;
    c_water_splash_list splashes;
    mm_queue<c_scene_vehicle_body*> vehicle_bodies;
    dynamic_object_store store;

    explicit dynamic_object_world(bool as_host = true) : host(as_host)
    {
        for (c_server_to_client_event_list& list : peer_events)
            peers.peers.push_back({&list, 0, false});
        peers.peers.push_back({&local_events, 0, true});
    }

    ~dynamic_object_world()
    {
        store.destroy_all(&queue, scene, &radios);
        scene.apply_queued_events();
        splashes.release_all(&queue);
    }

    dynamic_object_instantiation_context context()
    {
        dynamic_object_instantiation_context made;
        made.files = &files;
        made.resources = &queue;
        made.peers = &peers;
        made.physics = &scene;
        made.registry = &registry;
        made.particles = &particles;
        made.flares = &flares;
        made.radios = &radios;
        return made;
    }

    dynamic_object_tick_context tick_context(const c_vehicle_local_container_base* vehicles = nullptr)
    {
        dynamic_object_tick_context made;
        made.peers = &peers;
        made.physics = &scene;
        made.vehicles = vehicles;
        made.registry = &registry;
        made.resources = &queue;
        made.noises = &noises;
        made.splashes = &splashes;
        made.vehicle_bodies = &vehicle_bodies;
        made.particles = &particles;
        return made;
    }

    // A new record at the position, live at once.
    dynamic_object_data& live(e_dynamic_object_type type, const mm_vec3_f64& at = {},
                              void (*setup)(dynamic_object_data&) = nullptr)
    {
        mm_mat4_f64 transform;
        math_mat4_f64_translation(transform) = at;
        dynamic_object_data* record = store.add_object_without_notify(transform, type);
        if (setup != nullptr)
            setup(*record);
        store.make_live(record, context());
        scene.apply_queued_events();
        return *record;
    }

    // One world tick: the records, the physics step, the objects following their bodies.
    void tick(const c_vehicle_local_container_base* vehicles = nullptr)
    {
        store.update(tick_context(vehicles));
        scene.step();
        store.sync_from_physics(scene);
    }

    // Events of the kind in a peer's list.
    uint32_t events_of(const c_server_to_client_event_list& list, uint32_t kind) const
    {
        uint32_t count = 0;
        for (const c_server_to_client_event* event : list.events)
            count += event->kind == kind ? 1u : 0u;
        return count;
    }
};
