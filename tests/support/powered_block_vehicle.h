#pragma once

#include "game/vehicle/definitions/logic/e_logic_node_type.h"

#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

// One powered block of the generated definitions on a vehicle spawned and ticked as
// `spawned_vehicle_test` does: the block stands on a plain block at (0, 1, 0) beside a
// push button (just past its cells along +x) whose electric node is wired to the block's, and a store the test fills joins
// that network, so the balance pools its charge for the block each tick.
class powered_block_vehicle : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        math_mat4_f64_translation(place_at) = {0.0, 20.0, 0.0};
    }

    // The spawned vehicle's block of the definition, with a store of its own at `charge` of
    // full in its network (by default so large that the test's draws leave its level where it
    // was); `prepare` sets the saved block up (voxel and all) before the vehicle file is
    // written. The definitions loaded must include "01_block" and "button_push".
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
        // The button stands just past the block's cells along +x.
        int32_t reach_x = 0;
        for (const component_voxel_definition& cell : made->definition->voxels)
        {
            const int32_t* r = made->rotation;
            reach_x = std::max(reach_x, r[0] * cell.position.x + r[3] * cell.position.y + r[6] * cell.position.z);
        }
        const mm_vec3_s32 beside{voxel.x + reach_x + 1, voxel.y, voxel.z};
        for (int32_t x = voxel.x + 1; x <= beside.x; ++x)
            place(source_body, "01_block", {x, voxel.y - 1, voxel.z});
        place(source_body, "button_push", beside);
        source.links.push_back(vehicle_link{voxel, beside, nullptr, nullptr, logic_node_type_electric});

        // Each vehicle of a test has its own id and place, 10 m from the last.
        c_scene_vehicle_group* group = spawn_source(source, next_vehicle_id++, place_at);
        math_mat4_f64_translation(place_at).x += 10.0;
        body = group->bodies.get(0);
        component_t* spawned = block_at<component_t>(*group, voxel);
        EXPECT_NE(spawned, nullptr);
        EXPECT_NE(body->physics_object, nullptr);
        c_vehicle_electric_slot* port = spawned != nullptr && spawned->get_electric_slot_count() > 0
                                            ? spawned->get_electric_slot(0)
                                            : nullptr;
        if (port != nullptr)
            add_store(*port, charge, capacity);
        return spawned;
    }
    template <class component_t>
    component_t* spawn(const char* name, float charge = 1.0f)
    {
        return spawn<component_t>(name, charge, [](component_t&) {});
    }

    mm_mat4_f64 place_at;
    uint32_t next_vehicle_id = 1;
    // The body of the vehicle spawned last.
    c_scene_vehicle_body* body = nullptr;
};
