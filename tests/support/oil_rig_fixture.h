#pragma once

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"

#include "support/flat_world.h"
#include "support/generated_definitions.h"
#include "support/host_flag.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// Directions and a point along one, for placing strings in the rig tests.
inline const mm_vec3_f64 along_z{0.0, 0.0, 1.0};
inline const mm_vec3_f64 up{0.0, 1.0, 0.0};
inline mm_vec3_f64 offset(const mm_vec3_f64& a, const mm_vec3_f64& d, double s)
{
    return {a.x + d.x * s, a.y + d.y * s, a.z + d.z * s};
}

// Drilling rig parts of the generated definitions on one body held still in real Bullet,
// on the host, with drill strings of real bodies in the world's list, one peer whose event
// list the test reads and the host's own request queue.
class oil_rig_test : public test_generated_definitions
{
protected:
    using oil_rig = c_scene_vehicle_component_oil_rig;
    using string_handle = std::shared_ptr<vehicle_drill_rod_string>;

    static constexpr uint32_t vehicle_id = 7;
    static constexpr uint32_t body_id = 3;

    oil_rig_test()
    {
        pool.init(audio);
        rig.world.services.drill_rods = &rods;
        sink.peers.push_back({&peer_events, 0, false});
        rig.update_args.message_sink = &sink;
        rig.update_args.requests = &requests;
        rig.update_args.vehicle_id = vehicle_id;
        rig.update_args.unique_id = body_id;
    }

    ~oil_rig_test() override
    {
        // The strings' bodies go before the world; the parts let go of them first.
        for (oil_rig* part : parts)
            part->forget_held_string();
        for (const string_handle& string : rods.strings)
            if (string->body != nullptr)
                rig.scene.destroy_box(static_cast<mm_physics_scene_object_box*>(string->body));
        rig.scene.apply_queued_events();
    }

    // The part of the named definition at the voxel; its sounds bound to the pool.
    oil_rig* add(const char* name, const mm_vec3_s32& voxel = {}, const int32_t* rotation = nullptr)
    {
        definitions.push_back(load(name));
        oil_rig* part = rig.add<oil_rig>(*definitions.back(), voxel, rotation);
        part->attach_runtime(&pool);
        parts.push_back(part);
        return part;
    }

    // The body enters the world at `at` and is held there (no mass).
    void enter(const mm_vec3_f64& at = {0.0, 20.0, 0.0})
    {
        rig.enter(at);
        rig.scene.set_mass(rig.body.physics_object, 0.0f);
        rig.scene.apply_queued_events();
    }

    mm_vec3_f64 hold_point(const oil_rig& part) const
    {
        return part.get_hold_point(rig.body.physics_object, rig.body.center_of_mass);
    }

    // A string of `n` rods centred at `centre` whose local z (end a to end b) runs along
    // `direction`, with its ends recorded.
    string_handle add_string(uint32_t n, const mm_vec3_f64& centre, const mm_vec3_f64& direction, uint32_t id = 0)
    {
        auto string = std::make_shared<vehicle_drill_rod_string>();
        string->string_id = id != 0 ? id : uint32_t(rods.strings.size() + 1);
        string->rod_count = n;
        mm_mat4_f64 transform;
        math_mat4_f64_set_rotation_from_z_to_dir(transform, {float(direction.x), float(direction.y), float(direction.z)});
        math_mat4_f64_translation(transform) = centre;
        string->body = rig.scene.create_box(centre, {0.05f, 0.05f, 5.0f * float(n)}, 10.0f * float(n), 0x21,
                                            0xFFFFFFFFu, false, false);
        rig.scene.set_transform(string->body, transform);
        rig.scene.apply_queued_events();
        record_ends(*string);
        rods.strings.push_back(string);
        return string;
    }

    // The ends as the world records them, from the string's body.
    static void record_ends(vehicle_drill_rod_string& string)
    {
        const mm_mat4_f64& t = string.body->get_transform();
        const double half = 5.0 * double(string.rod_count);
        string.end_a = math_mat4_f64_transform_point(t, {0.0, 0.0, -half});
        string.end_b = math_mat4_f64_transform_point(t, {0.0, 0.0, half});
    }

    // One tick of every part, then the physics queue.
    void tick(uint32_t count = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            for (oil_rig* part : parts)
                part->update(rig.update_args);
            rig.scene.apply_queued_events();
        }
    }

    // One tick and one physics step, with the ends recorded again.
    void tick_and_step(uint32_t count = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            tick();
            rig.scene.step();
            for (const string_handle& string : rods.strings)
                record_ends(*string);
        }
    }

    // The peer's drill-rod events (kind 172) in order.
    std::vector<const c_server_to_client_event_component_drill_rod_constraint*> rod_events() const
    {
        std::vector<const c_server_to_client_event_component_drill_rod_constraint*> found;
        for (const c_server_to_client_event* event : peer_events.events)
            if (event->kind == 172)
                found.push_back(static_cast<const c_server_to_client_event_component_drill_rod_constraint*>(event));
        return found;
    }

    uint32_t events_of_kind(uint32_t kind) const
    {
        uint32_t count = 0;
        for (const c_server_to_client_event* event : peer_events.events)
            count += event->kind == kind ? 1u : 0u;
        return count;
    }

    host_flag host{true};
    scoped_game_settings kept_settings;
    c_audio_positional_manager pool;
    std::vector<std::unique_ptr<component_definition>> definitions;
    vehicle_block_rig rig;
    flat_world_drill_rods rods;
    c_server_to_client_event_list peer_events;
    c_network_message_sink sink;
    c_client_to_server_request_queue requests;
    std::vector<oil_rig*> parts;
};
