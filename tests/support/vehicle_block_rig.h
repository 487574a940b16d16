#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include "support/flat_world.h"
#include "support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The game rules as a test sets them, put back as they were afterwards.
struct scoped_game_settings
{
    scoped_game_settings() : mode(game_settings_get_game_mode_settings()), difficulty(game_settings_get_difficulty_settings()) {}
    ~scoped_game_settings()
    {
        game_settings_get_game_mode_settings() = mode;
        game_settings_get_difficulty_settings() = difficulty;
    }
    game_settings::game_mode mode;
    game_settings::difficulty difficulty;
};

// This peer as the host of the session, or not, for as long as the record lives.
struct scoped_host
{
    explicit scoped_host(bool host) : kept(network_is_server()) { network_set_is_server(host); }
    ~scoped_host() { network_set_is_server(kept); }
    bool kept;
};

// A logic node of a test definition.
inline void add_test_logic_node(component_definition& definition, int32_t mode, int32_t type,
                                const mm_vec3_s32& position = {})
{
    component_logic_node_definition* node = definition.logic_nodes.emplace_back();
    node->mode = mode;
    node->type = type;
    node->position = position;
}

// Blocks on one body with its rigid body in a real physics world, with a calm world around
// them and the argument records a body hands its blocks each tick.
class vehicle_block_rig
{
public:
    vehicle_block_rig()
    {
        scene.create_world(nullptr, nullptr);
        scene.apply_queued_events();
    }

    ~vehicle_block_rig()
    {
        if (body.physics_object != nullptr)
        {
            body.remove_from_world(resources, scene, nullptr);
            scene.apply_queued_events();
        }
        body.release(resources);
    }

    // The factory's block of the definition at the voxel, bound and registered as the factory
    // leaves it, owned by the body.
    template <class component_t>
    component_t* add(const component_definition& definition, const mm_vec3_s32& voxel,
                     const int32_t* rotation = nullptr)
    {
        std::unique_ptr<c_scene_vehicle_component_base> made = make_test_component(definition, voxel, rotation);
        auto* dynamic = made->as_dynamic();
        EXPECT_NE(dynamic, nullptr);
        made->bind_logic_nodes();
        dynamic->register_slots();
        auto* typed = dynamic_cast<component_t*>(made.get());
        EXPECT_NE(typed, nullptr);
        EXPECT_TRUE(body.add_component(made.get()));
        made.release();
        return typed;
    }

    // The rigid body at `at` (on the host a dynamic one).
    void enter(const mm_vec3_f64& at = {0.0, 20.0, 0.0})
    {
        body.compute_center_of_mass(body.center_of_mass, body.mass);
        collision_voxel_set set;
        body.collect_collision_voxels(set);
        set.merge_regions();
        mm_mat4_f64 transform;
        math_mat4_f64_translation(transform) = at;
        body.create_physics(scene, set, transform);
        scene.apply_queued_events();
        update_args.physics_object = body.physics_object;
        update_args.center_of_mass = body.center_of_mass;
        post_args.physics_object = body.physics_object;
        post_args.center_of_mass = body.center_of_mass;
    }

    mm_physics_scene scene;
    c_resource_manager_deferred resources;
    c_scene_vehicle_body body;
    flat_world world;
    fire_ignition_request_list ignition_requests;
    vehicle_component_update_args update_args{.world = &world.services, .scene = &scene};
    vehicle_component_post_update_args post_args{
        .scene = &scene, .world = &world.services, .ignition_requests = &ignition_requests};
};
