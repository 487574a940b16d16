#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

// Two bodies of one vehicle joined by a multibody pair: a static parent body holding the
// parent part at the origin voxel and a dynamic child body holding the child part at
// `child_voxel`, linked as the vehicle links them. enter() gives both bodies their rigid
// bodies at `at` and makes the joint; leave() takes everything out again.
struct jointed_bodies
{
    jointed_bodies(const component_definition& parent_definition, const component_definition& child_definition,
                   const mm_vec3_s32& child_voxel)
    {
        parent = place(parent_body, parent_definition, {0, 0, 0});
        child = place(child_body, child_definition, child_voxel);
        parent->child = child;
        child->parent = parent;
        parent_body.mass = 0.0f;
    }

    static c_scene_vehicle_component_multibody* place(c_scene_vehicle_body& body, const component_definition& d,
                                                      const mm_vec3_s32& voxel)
    {
        auto component = make_test_component(d, voxel);
        EXPECT_TRUE(body.add_component(component.get()));
        auto* made = component.release()->as_multibody();
        body.compute_center_of_mass(body.center_of_mass, body.mass);
        return made;
    }

    void enter(mm_physics_scene& scene, const mm_mat4_f64& at)
    {
        for (c_scene_vehicle_body* body : {&parent_body, &child_body})
        {
            collision_voxel_set set;
            body->collect_collision_voxels(set);
            set.merge_regions();
            body->create_physics(scene, set, at);
        }
        parent->create_constraint(scene, parent_body.physics_object, child_body.physics_object,
                                  parent_body.center_of_mass, child_body.center_of_mass);
        scene.apply_queued_events();
    }

    // The parts go with their bodies: read nothing of them afterwards.
    void leave(mm_physics_scene& scene)
    {
        parent->destroy_constraint(scene);
        c_resource_manager_deferred resources;
        for (c_scene_vehicle_body* body : {&parent_body, &child_body})
        {
            body->remove_from_world(resources, scene, nullptr);
            body->release(resources);
        }
        scene.apply_queued_events();
    }

    c_scene_vehicle_body parent_body;
    c_scene_vehicle_body child_body;
    c_scene_vehicle_component_multibody* parent = nullptr;
    c_scene_vehicle_component_multibody* child = nullptr;
};
