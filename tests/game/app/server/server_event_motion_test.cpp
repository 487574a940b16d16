#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_motion_state.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_base.h"
#include "game/app/server/server_event_walk.h"
#include "game/services/c_application_data.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "support/host_flag.h"
#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

namespace
{

constexpr uint32_t motion_walk_vehicle_id = 21;

// A spawned vehicle of two bodies on a client: a light block first, the heavy deck second,
// which leads the vehicle.
class body_motion_walk : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        load_definitions({"01_block"});
        c_scene_vehicle_group source;
        place(*source.add_body(1), "01_block", {0, 0, 0});
        c_scene_vehicle_body& deck = *source.add_body(2);
        for (int32_t x = 0; x <= 4; ++x)
            for (int32_t z = 4; z <= 10; ++z)
                place(deck, "01_block", {x, 0, z});
        source.bodies_id = 2;
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {0.0, 50.0, 0.0};
        vehicle = spawn_source(source, motion_walk_vehicle_id, at);
        ASSERT_NE(vehicle, nullptr);
        ASSERT_EQ(vehicle->bodies.size(), 2u);
        vehicle->balance_body_masses();
        ASSERT_EQ(vehicle->heaviest_body_index, 1u);
    }

    // One body-motion event: the light body's record, then the deck's at (10, 60, 0).
    void apply(uint32_t stamp, const body_motion_element& light, bool with_deck = true)
    {
        auto* event = new c_server_to_client_event_set_vehicle_body_motion_state();
        event->vehicle_id = motion_walk_vehicle_id;
        event->stamp = stamp;
        event->bodies.push_back(light);
        if (with_deck)
        {
            body_motion_element deck;
            deck.mode = body_motion_element::mode_full;
            deck.position = {10.0, 60.0, 0.0};
            event->bodies.push_back(deck);
        }
        c_server_to_client_event_list list;
        list.push(event);
        server_event_walk walk{platform, data.network, resources, data};
        walk.scene = world.get();
        walk.logic = logic.get();
        server_event_walk_apply(walk, list);
        world->physics.apply_queued_events();
    }

    c_body_network_state& light_state() { return vehicle->bodies.get(0)->motion_replication; }
    mm_vec3_f64 light_place() const
    {
        return math_mat4_f64_translation(vehicle->bodies.get(0)->physics_object->get_transform());
    }

    host_flag client{false};
    mm_platform_base platform;
    c_application_data data;
    c_scene_vehicle_group* vehicle = nullptr;
};

void expect_at(const mm_vec3_f64& at, double x, double y, double z)
{
    EXPECT_NEAR(at.x, x, 1e-6);
    EXPECT_NEAR(at.y, y, 1e-6);
    EXPECT_NEAR(at.z, z, 1e-6);
}

} // namespace

TEST_F(body_motion_walk, a_body_follows_the_lead_body_and_only_its_first_target_places_it)
{
    // Mode 0: the light body keeps its place relative to the deck.
    math_mat4_f64_translation(light_state().relative_transform) = {0.0, 0.0, 5.0};
    body_motion_element keep;
    keep.mode = body_motion_element::mode_none;
    apply(1, keep);
    expect_at(math_mat4_f64_translation(light_state().target_transform), 10.0, 60.0, 5.0);
    expect_at(light_place(), 10.0, 60.0, 5.0);

    // Mode 2: a new relative place; the body glides there from now on instead of jumping.
    body_motion_element moved;
    moved.mode = body_motion_element::mode_compact;
    moved.position = {1.0, 2.0, 3.0};
    apply(2, moved);
    expect_at(math_mat4_f64_translation(light_state().relative_transform), 1.0, 2.0, 3.0);
    expect_at(math_mat4_f64_translation(light_state().target_transform), 11.0, 62.0, 3.0);
    expect_at(light_place(), 10.0, 60.0, 5.0);
    EXPECT_EQ(light_state().network_tick, 2u);
}

TEST_F(body_motion_walk, records_that_do_not_reach_the_lead_body_say_nothing)
{
    body_motion_element world_place;
    world_place.mode = body_motion_element::mode_full;
    world_place.position = {3.0, 4.0, 5.0};
    apply(1, world_place, false);
    EXPECT_EQ(light_state().initialised, 0);
    apply(2, world_place);
    expect_at(math_mat4_f64_translation(light_state().target_transform), 3.0, 4.0, 5.0);
}
