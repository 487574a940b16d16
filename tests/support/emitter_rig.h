#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/flat_world.h"

#include <gtest/gtest.h>

// One body holding one propeller or rotor (at the origin voxel, set up by the factory) in a
// real physics world over the flat sea, its drive shaft joined to a torque network. enter()
// puts the body into the world at a point as this peer (host or client) would; tick() runs
// the emitter's three phases, one physics step and the after-step phase; the destructor
// takes the body out again.
struct emitter_rig
{
    explicit emitter_rig(const component_definition& definition, bool host = true) : kept_host(network_is_server())
    {
        network_set_is_server(host);
        scene.create_world(nullptr, nullptr);
        scene.apply_queued_events();
        vehicle_voxel_address address;
        std::unique_ptr<c_scene_vehicle_component_base> made = create_vehicle_component(definition, address, 1);
        emitter = made != nullptr ? made->as_force_emitter() : nullptr;
        EXPECT_NE(emitter, nullptr);
        EXPECT_TRUE(body.add_component(made.get()));
        made.release();
        body.compute_center_of_mass(body.center_of_mass, body.mass);
        shaft.add_slot(&emitter->torque_value);
    }

    ~emitter_rig()
    {
        leave();
        network_set_is_server(kept_host);
    }

    void enter(const mm_vec3_f64& at, bool weightless = false)
    {
        collision_voxel_set set;
        body.collect_collision_voxels(set);
        set.merge_regions();
        mm_mat4_f64 transform;
        math_mat4_f64_translation(transform) = at;
        body.create_physics(scene, set, transform);
        if (weightless)
            scene.set_gravity(body.physics_object, 0.0f);
        scene.apply_queued_events();
    }

    void leave()
    {
        if (body.physics_object == nullptr)
            return;
        body.remove_from_world(resources, scene, nullptr);
        scene.apply_queued_events();
    }

    vehicle_component_update_args update_args()
    {
        vehicle_component_update_args args;
        args.world = &world.services;
        args.physics_object = body.physics_object;
        args.center_of_mass = body.center_of_mass;
        args.island_mass = body.mass;
        args.scene = &scene;
        args.wind_velocity = world.weather.wind;
        args.bubbles = &body.bubbles;
        return args;
    }

    vehicle_component_post_update_args post_update_args()
    {
        vehicle_component_post_update_args args;
        args.scene = &scene;
        args.world = &world.services;
        args.physics_object = body.physics_object;
        args.center_of_mass = body.center_of_mass;
        args.island_mass = body.mass;
        return args;
    }

    // The three phases with the shaft turning at `shaft_speed`, as a balance leaves it.
    void run_phases(float shaft_speed)
    {
        emitter->torque_value.flow = shaft_speed;
        emitter->pre_update(scene, body.physics_object, body.center_of_mass, body.mass, &world.sources);
        emitter->update(update_args());
        emitter->post_update(post_update_args());
    }

    void tick(float shaft_speed)
    {
        run_phases(shaft_speed);
        scene.step();
        emitter->apply_physics(scene, body.physics_object, body.center_of_mass);
    }

    bool kept_host;
    mm_physics_scene scene;
    c_resource_manager_deferred resources;
    flat_world world;
    c_scene_vehicle_body body;
    c_scene_vehicle_component_force_emitter* emitter = nullptr;
    torque_network shaft;
};
