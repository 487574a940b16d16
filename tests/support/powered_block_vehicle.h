#pragma once

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/mm_mat4_f64.h"
#include "game/app/services/game_settings.h"
#include "game/vehicle/definitions/e_logic_node_type.h"
#include "game/vehicle/group/c_vehicle_local_container.h"
#include "game/vehicle/group/vehicle_container_tick_args.h"
#include "game/vehicle/group/vehicle_networks.h"

#include "support/flat_world.h"
#include "support/vehicle_block_rig.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <deque>

// One powered block of the generated definitions on a spawned vehicle in real Bullet,
// ticked by the vehicle container: the block stands on a plain block at (0, 1, 0) beside a
// push button whose electric node is wired to the block's, and a store the test fills joins
// that network, so the balance pools its charge for the block each tick.
class powered_block_vehicle : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        pool.init(audio);
        math_mat4_f64_translation(place_at) = {0.0, 20.0, 0.0};
        args.scene = &scene;
        args.resources = &resources;
        args.world = &world.services;
        args.host = true;
        game_settings_get_game_mode_settings().infinite_batteries = false;
    }

    void TearDown() override
    {
        for (c_vehicle_local_container_entry* entry : container.entries)
            remove_from_world(*entry->group, scene, nullptr);
    }

    // The spawned vehicle's block of the definition, with a store of its own at `charge` of full in
    // its network (by default so large that the test's draws leave its level where it was); `prepare` sets the saved block up (voxel and all) before the vehicle file
    // is written. The definitions loaded must include "01_block" and "button_push".
    template <class component_t, class prepare_t>
    component_t* spawn(const char* name, float charge, prepare_t&& prepare, const mm_vec3_s32& voxel = {0, 1, 0},
                       float capacity = 1.0e6f)
    {
        c_scene_vehicle_group source;
        c_scene_vehicle_body& source_body = *source.add_body(1);
        place(source_body, "01_block", {voxel.x, voxel.y - 1, voxel.z});
        auto* made = dynamic_cast<component_t*>(place(source_body, name, voxel));
        EXPECT_NE(made, nullptr);
        if (made == nullptr)
            return nullptr;
        prepare(*made);
        place(source_body, "01_block", {voxel.x + 1, voxel.y - 1, voxel.z});
        place(source_body, "button_push", {voxel.x + 1, voxel.y, voxel.z});
        source.links.push_back(vehicle_link{voxel, {voxel.x + 1, voxel.y, voxel.z}, nullptr, nullptr,
                                            logic_node_type_electric});

        // Each vehicle of a test has its own id and place, 10 m from the last.
        c_vehicle_local_container_entry* entry = container.create_entry(
            next_vehicle_id++, place_at, mm_string(""), {}, false, 0, false, false, mm_string(""), true, false);
        math_mat4_f64_translation(place_at).x += 10.0;
        entry->state = c_vehicle_local_container_entry::state_spawned;
        load_and_add(source, *entry->group, scene, nullptr, &pool);
        body = entry->group->bodies.get(0);
        component_t* spawned = nullptr;
        for (c_scene_vehicle_component_base* component : body->components)
            if (component->voxel_position.x == voxel.x && component->voxel_position.y == voxel.y &&
                component->voxel_position.z == voxel.z)
                spawned = dynamic_cast<component_t*>(component);
        EXPECT_NE(spawned, nullptr);
        EXPECT_NE(body->physics_object, nullptr);
        c_vehicle_electric_slot* port = spawned != nullptr && spawned->get_electric_slot_count() > 0
                                            ? spawned->get_electric_slot(0)
                                            : nullptr;
        if (port != nullptr && port->island != nullptr)
        {
            c_vehicle_electric_slot& store = stores.emplace_back();
            store.is_storage = true;
            store.capacity = capacity;
            store.charge = charge;
            port->island->add_slot(&store);
        }
        return spawned;
    }
    template <class component_t>
    component_t* spawn(const char* name, float charge = 1.0f)
    {
        return spawn<component_t>(name, charge, [](component_t&) {});
    }

    void tick(uint32_t count = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            container.submit_tick_tasks(world.services);
            container.tick(args);
        }
    }

    scoped_game_settings kept_settings;
    lifecycle_scene scene;
    flat_world world;
    // Blocks stop their sounds in the pool when they go, so it outlives the container.
    c_audio_positional_manager pool;
    // The stores of the vehicles spawned, in order; a deque keeps them in place.
    std::deque<c_vehicle_electric_slot> stores;
    c_vehicle_local_container container;
    vehicle_container_tick_args args;
    mm_mat4_f64 place_at;
    uint32_t next_vehicle_id = 1;
    // The body of the vehicle spawned last.
    c_scene_vehicle_body* body = nullptr;
};
