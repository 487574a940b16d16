#pragma once

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

// One vehicle built from the generated definitions, spawned and ticked as
// `spawned_vehicle_test` does, with the world's clock advancing each tick. Tests place
// blocks and links on `source`, spawn it and find the spawned blocks by voxel.
class placed_blocks_test : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        math_mat4_f64_translation(place_at) = {0.0, 20.0, 0.0};
        source_body = source.add_body(1);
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
        group = spawn_source(source, 1, place_at);
        body = group->bodies.get(0);
        EXPECT_NE(body->physics_object, nullptr);
        return body;
    }

    // The spawned block at the voxel.
    template <class component_t>
    component_t* at(const mm_vec3_s32& voxel)
    {
        component_t* found = block_at<component_t>(*group, voxel);
        if (found == nullptr)
            ADD_FAILURE() << "no block at " << voxel.x << "," << voxel.y << "," << voxel.z;
        return found;
    }

    void tick(uint32_t count = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            spawned_vehicle_test::tick();
            ++world.clock.ticks;
        }
    }

    mm_mat4_f64 place_at;
    c_scene_vehicle_group source;
    c_scene_vehicle_body* source_body = nullptr;
    c_scene_vehicle_group* group = nullptr;
    c_scene_vehicle_body* body = nullptr;
};
