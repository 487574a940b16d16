#pragma once

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/mm_mat4_f64.h"
#include "game/app/services/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_vehicle_local_container.h"
#include "game/vehicle/group/vehicle_container_tick_args.h"
#include "game/vehicle/definitions/e_logic_node_type.h"
#include "game/vehicle/group/vehicle_link.h"

#include "support/flat_world.h"
#include "support/host_flag.h"
#include "support/vehicle_block_rig.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

// One vehicle built from the generated definitions, loaded and spawned into a vehicle
// container in real Bullet and ticked by it in a flat world, with its blocks' sounds in a
// positional pool on the null audio device. Tests place blocks and links on `source`, spawn
// it and find the spawned blocks by voxel.
class placed_blocks_test : public vehicle_lifecycle_test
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
        source_body = source.add_body(1);
    }

    void TearDown() override
    {
        for (c_vehicle_local_container_entry* entry : container.entries)
            remove_from_world(*entry->group, scene, nullptr);
    }

    // A block of the definition at the voxel of the source vehicle.
    template <class component_t>
    component_t* add(const char* name, const mm_vec3_s32& voxel)
    {
        auto* made = dynamic_cast<component_t*>(place(*source_body, name, voxel));
        EXPECT_NE(made, nullptr) << name;
        return made;
    }
    // A one-cell block turned so that its local +z points along body +x (its -z faces -x).
    template <class component_t>
    component_t* add_facing_x(const char* name, const mm_vec3_s32& voxel)
    {
        component_t* made = add<component_t>(name, voxel);
        if (made != nullptr)
        {
            const int32_t turned[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
            std::copy(std::begin(turned), std::end(turned), made->rotation);
        }
        return made;
    }
    // A link of the node type between the nodes at two voxels.
    void link(const mm_vec3_s32& a, const mm_vec3_s32& b, e_logic_node_type type)
    {
        source.links.push_back(vehicle_link{a, b, nullptr, nullptr, type});
    }

    // The source written, loaded and spawned; its first body.
    c_scene_vehicle_body* spawn()
    {
        c_vehicle_local_container_entry* entry =
            container.create_entry(1, place_at, mm_string(""), {}, false, 0, false, false, mm_string(""), true, false);
        entry->state = c_vehicle_local_container_entry::state_spawned;
        load_and_add(source, *entry->group, scene, nullptr, &pool);
        group = entry->group.get();
        body = group->bodies.get(0);
        EXPECT_NE(body->physics_object, nullptr);
        return body;
    }

    // The spawned block at the voxel.
    template <class component_t>
    component_t* at(const mm_vec3_s32& voxel)
    {
        for (c_scene_vehicle_component_base* component : body->components)
            if (component->voxel_position.x == voxel.x && component->voxel_position.y == voxel.y &&
                component->voxel_position.z == voxel.z)
                if (auto* found = dynamic_cast<component_t*>(component))
                    return found;
        ADD_FAILURE() << "no block at " << voxel.x << "," << voxel.y << "," << voxel.z;
        return nullptr;
    }

    void tick(uint32_t count = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            container.submit_tick_tasks(world.services);
            container.tick(args);
            ++world.clock.ticks;
        }
    }

    scoped_game_settings kept_settings;
    lifecycle_scene scene;
    flat_world world;
    // The blocks stop their sounds in the pool when they go, so it outlives the container.
    c_audio_positional_manager pool;
    c_vehicle_local_container container;
    vehicle_container_tick_args args;
    mm_mat4_f64 place_at;
    c_scene_vehicle_group source;
    c_scene_vehicle_body* source_body = nullptr;
    c_scene_vehicle_group* group = nullptr;
    c_scene_vehicle_body* body = nullptr;
};
