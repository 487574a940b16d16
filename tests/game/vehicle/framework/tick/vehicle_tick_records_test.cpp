/*
 * Exercises three small record keepers of the vehicle tick: the ignition request list, the sound
 * source list of the flat test world and the damage notices of the message sink. Each test fills
 * its own object by direct calls and reads the stored records back by index, so the tests share no
 * state.
 */
#include "engine/net/transport/c_network_message_sink.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/container/fire_ignition_request.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "tests/support/flat_world.h"

#include <gtest/gtest.h>

TEST(vehicle_tick_records, ignition_request_takes_vehicle_and_body_index_from_the_body)
{
    c_scene_vehicle_body body;
    body.user_record.id = 12;
    body.user_record.index = 3;
    fire_ignition_request_list list;
    // A made-up address with no object behind it. The test only compares the pointer, so the
    // append has to store it without reading through it.
    auto* component = reinterpret_cast<c_scene_vehicle_component_base*>(uintptr_t{0x10});
    fire_ignition_request_append(list, component, body);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.get(0).vehicle_id, 12u);
    EXPECT_EQ(list.get(0).body_index, 3u);
    EXPECT_EQ(list.get(0).component, component);
}

TEST(vehicle_tick_records, sound_sources_are_refused_while_the_flag_is_set)
{
    flat_world world;
    world.sources.add_sound_source({1.0, 2.0, 3.0}, 4.0f);
    world.sources.refuse_sound_sources = true;
    // Dropped, because the flag was set first. The earlier source stays, and its radius of 4 is
    // kept squared as 16.
    world.sources.add_sound_source({1.0, 2.0, 3.0}, 5.0f);
    ASSERT_EQ(world.sources.sound_sources.size(), 1u);
    EXPECT_FLOAT_EQ(world.sources.sound_sources.get(0).radius_squared, 16.0f);
    EXPECT_DOUBLE_EQ(world.ocean.get_surface_height({5.0, -3.0, 2.0}), 0.0);
}

TEST(vehicle_tick_records, message_sink_keeps_damage_notices_in_order)
{
    c_network_message_sink sink;
    sink.push_component_damaged(1, {2, 3, 4}, 5, 0);
    sink.push_component_damaged(1, {2, 3, 4}, -7, 1);
    ASSERT_EQ(sink.component_damage_notices.size(), 2u);
    EXPECT_EQ(sink.component_damage_notices.get(1).damage_change, -7);
    EXPECT_EQ(sink.component_damage_notices.get(1).body_index, 1u);
    EXPECT_EQ(sink.component_damage_notices.get(0).voxel_position.z, 4);
}
