#pragma once

#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "tests/support/vehicle_group_fixtures.h"

// A physics scene with its world made.
struct rail_bogie_scene : mm_physics_scene
{
    rail_bogie_scene()
    {
        create_world(nullptr, nullptr);
        apply_queued_events();
    }
};

// A vehicle with one bogie on `rails`, on its own box, upside down in its own frame as the
// track joint expects it, half a metre above the point of the track it sits on; the host's
// peer list of the local player and two remote players, one of them inside an update.
template <class rails_t>
struct rail_bogie_rig
{
    rail_bogie_rig()
    {
        definition = &parts.define(vehicle_component_type_train, {{0, 0, 0}});
        definition->wheel_suspension_height = 0.5f;
        group.vehicle_id = 7;
        c_scene_vehicle_body* body = group.add_body(1);
        b = parts.place<c_scene_vehicle_component_train>(*body, *definition, {0, 0, 0});
        group.rail_bogies.push_back(b);
        b->box = scene.create_box({2.0, 0.5, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f, 0, 0, false, false);
        scene.apply_queued_events();
        set_box(2.0, 0.5, 0.0);
        for (int i = 0; i < 3; ++i)
            peers.push_back_owned(new c_network_peer);
        peers.get(0)->is_local = true;
        peers.get(0)->current_update = &local_update;
        peers.get(1)->current_update = &remote_update;
    }
    ~rail_bogie_rig()
    {
        if (b->slider != nullptr)
            scene.destroy_constraint_slider(b->slider);
        scene.apply_queued_events();
    }

    // Turned half a turn about x: the box's -y points up.
    void set_box(double x, double y, double z)
    {
        mm_mat4_f64 m;
        m.m[5] = -1.0;
        m.m[10] = -1.0;
        math_mat4_f64_translation(m) = {x, y, z};
        scene.set_transform(b->box, m);
        scene.apply_queued_events();
        b->box->transform = m;
    }
    void tick(bool vehicle_damage = true, bool host = true)
    {
        group.update_rail_bogies(scene, peers, rails, host, vehicle_damage);
        scene.apply_queued_events();
    }
    const c_server_to_client_event_set_train_connector_state* last_event() const
    {
        const auto& events = remote_update.events.events;
        if (events.size() == 0)
            return nullptr;
        return dynamic_cast<const c_server_to_client_event_set_train_connector_state*>(
            events.get(events.size() - 1));
    }

    test_vehicle_parts parts;
    component_definition* definition = nullptr;
    rail_bogie_scene scene;
    c_scene_vehicle_group group;
    c_scene_vehicle_component_train* b = nullptr;
    rails_t rails;
    mm_queue_owned<c_network_peer> peers;
    c_network_message_server_to_client_update local_update;
    c_network_message_server_to_client_update remote_update;
};
