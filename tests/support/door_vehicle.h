#pragma once

#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"

#include "support/host_flag.h"
#include "support/powered_block_vehicle.h"

#include <initializer_list>

// Door blocks of the generated definitions on vehicles spawned by the host over a static
// ground box in real Bullet, the scene stepped before each container tick as the game does.
// Vehicles stand on the ground at height 20.
class door_vehicle : public powered_block_vehicle
{
protected:
    void load_door_definitions(std::initializer_list<const char*> names)
    {
        load_definitions({"01_block", "button_push"});
        load_definitions(names);
        ground = scene.create_box({0.0, 19.3, 0.0}, {200.0f, 0.5f, 200.0f}, 0.0f, 0, 0, false, false);
        scene.apply_queued_events();
    }

    void TearDown() override
    {
        powered_block_vehicle::TearDown();
        if (ground != nullptr)
            scene.destroy_box(ground);
        scene.apply_queued_events();
    }

    void run(uint32_t ticks)
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            scene.step();
            tick();
        }
    }

    // The door on a block, with no power port linked, on a vehicle of its own.
    template <class component_t>
    component_t* spawn_unpowered(const char* name, const mm_vec3_s32& voxel = {0, 1, 0})
    {
        c_scene_vehicle_group* vehicle = spawned_vehicle_test::spawn(
            next_vehicle_id++, math_mat4_f64_translation(place_at), [&](c_scene_vehicle_group&, c_scene_vehicle_body& b) {
                place(b, "01_block", {voxel.x, voxel.y - 1, voxel.z});
                place(b, name, voxel);
            });
        math_mat4_f64_translation(place_at).x += 10.0;
        body = vehicle->bodies.get(0);
        return block_at<component_t>(*vehicle, voxel);
    }

    // The leaf's rotation in its body's frame.
    static mm_mat3 leaf_turn_in_body(const c_scene_vehicle_component_door& door, const c_scene_vehicle_body& body)
    {
        const mm_mat4_f64 relative = math_mat4_f64_mul(math_mat4_f64_inverse(body.physics_object->get_transform()),
                                                       door.leaf->get_transform());
        return math_mat3_from_mat4_f64(relative);
    }

    host_flag host{true};
    mm_physics_scene_object_box* ground = nullptr;
};
