#pragma once

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/container/vehicle_container_tick_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/group/vehicle_link.h"

#include "support/flat_world.h"
#include "support/vehicle_block_rig.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <deque>
#include <vector>

// Vehicles of the generated definitions spawned into a local container in real Bullet and
// ticked by it, with the flat world's services (its radio list included) and the blocks'
// sounds in a positional pool on OpenAL-soft. Each test builds the vehicle file's body and
// links; a store it fills can join an electric network, which the balance pools each tick.
class spawned_vehicle_test : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        pool.init(audio);
        args.scene = &scene;
        args.resources = &resources;
        args.world = &world.services;
        args.host = true;
        game_settings_get_game_mode_settings().infinite_batteries = false;
    }

    void TearDown() override
    {
        for (c_vehicle_local_container_entry* entry : target_container->entries)
        {
            vehicle_remove_from_world_args remove;
            remove.resources = &resources;
            remove.scene = target_physics;
            remove.radios = &world.radios;
            remove.couplers = register_couplers ? &target_container->couplers : nullptr;
            remove.ladders = target_ladders;
            entry->group->remove_from_world(remove);
            target_physics->apply_queued_events();
        }
    }

    // The vehicle `build` makes on the source's first body, spawned at `at` as vehicle `id`.
    template <class build_t>
    c_scene_vehicle_group* spawn(uint32_t id, const mm_vec3_f64& at, build_t&& build)
    {
        mm_mat4_f64 place_at;
        math_mat4_f64_translation(place_at) = at;
        return spawn_placed(id, place_at, build);
    }

    // The same, set down by a whole transform (on a slope, say).
    template <class build_t>
    c_scene_vehicle_group* spawn_placed(uint32_t id, const mm_mat4_f64& place_at, build_t&& build)
    {
        c_scene_vehicle_group source;
        c_scene_vehicle_body& body = *source.add_body(1);
        build(source, body);
        return spawn_source(source, id, place_at);
    }

    // The source vehicle written, loaded and spawned at `place_at` as vehicle `id`.
    c_scene_vehicle_group* spawn_source(c_scene_vehicle_group& source, uint32_t id, const mm_mat4_f64& place_at)
    {
        return spawn_file(file_bytes(source), id, place_at);
    }

    // A vehicle file's text loaded and spawned at `place_at` as vehicle `id`.
    c_scene_vehicle_group* spawn_file(const mm_byte_buffer& file, uint32_t id, const mm_mat4_f64& place_at)
    {
        c_vehicle_local_container_entry* entry = target_container->create_entry(
            id, place_at, mm_string(""), {}, spawn_static, 0, false, false, mm_string(""), true, false);
        entry->state = c_vehicle_local_container_entry::state_spawned;

        vehicle_load_args load;
        load.scene = target_physics;
        load.library = &library;
        load.is_first_spawn = first_spawn;
        mm_queue_owned<vehicle_body_build> builds;
        entry->group->load_from_buffer(load, file, builds);
        EXPECT_FALSE(entry->group->load_failed);
        vehicle_add_to_world_args add;
        add.resources = &resources;
        add.scene = target_physics;
        add.world = &world.services;
        add.builds = &builds;
        add.positional_audio = &pool;
        add.is_first_spawn = first_spawn;
        add.couplers = register_couplers ? &target_container->couplers : nullptr;
        add.ladders = target_ladders;
        entry->group->add_to_world(add);
        target_physics->apply_queued_events();
        return entry->group.get();
    }

    // Vehicle `id` leaves the world and the container, as the fixture's teardown removes the
    // rest.
    void remove_vehicle(uint32_t id)
    {
        vehicle_remove_from_world_args remove;
        remove.resources = &resources;
        remove.scene = target_physics;
        remove.radios = &world.radios;
        remove.couplers = register_couplers ? &target_container->couplers : nullptr;
        remove.ladders = target_ladders;
        target_container->remove_vehicle(id, remove);
        target_physics->apply_queued_events();
    }

    // A store holding `charge` joins the port's network. With a capacity of 1 the balance
    // pools all of it, so what the consumers took is exactly what it lost in the tick; a
    // large one keeps its level whatever the test's draws.
    c_vehicle_electric_slot* add_store(c_vehicle_electric_slot& port, float charge, float capacity = 1.0f)
    {
        if (port.island == nullptr)
            return nullptr;
        c_vehicle_electric_slot& store = stores.emplace_back();
        store.is_storage = true;
        store.capacity = capacity;
        store.charge = charge;
        port.island->add_slot(&store);
        return &store;
    }

    void tick(uint32_t count = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            target_container->submit_tick_tasks(world.services);
            target_container->tick(args);
        }
    }

    static vehicle_link electric_link(const mm_vec3_s32& a, const mm_vec3_s32& b)
    {
        return vehicle_link{a, b, nullptr, nullptr, logic_node_type_electric};
    }

    scoped_game_settings kept_settings;
    world_scene scene;
    flat_world world;
    // The blocks stop their sounds in the pool when they go, so it outlives the container.
    c_audio_positional_manager pool;
    std::deque<c_vehicle_electric_slot> stores;
    // Set before spawning: the vehicles' couplers enter the container's pairing lists.
    bool register_couplers = false;
    c_vehicle_local_container container;
    // Where vehicles spawn: the fixture's own container and physics scene unless a test
    // points them into a world of its own before spawning.
    c_vehicle_local_container* target_container = &container;
    mm_physics_scene* target_physics = &scene;
    // Where the vehicles' ladders are registered to be climbed; none unless a test sets it.
    c_vehicle_world_ladders* target_ladders = nullptr;
    vehicle_container_tick_args args;
    // Spawns as a vehicle's first spawn: stores filled, initial states applied.
    bool first_spawn = false;
    // Spawns the vehicles static, as a static spawn record asks.
    bool spawn_static = false;
};
