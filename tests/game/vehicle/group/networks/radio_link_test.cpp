#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_data_audio.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_data_composite.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_data_video.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/world/c_vehicle_world_radios.h"
#include "game/vehicle/components/c_scene_vehicle_component_rx.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"
#include "tests/support/flat_world.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{

// A radio with signals of its own, on channel 1, sending or listening.
struct test_radio
{
    test_radio(uint32_t flags, const mm_vec3_f64& position, float range, bool transmit)
    {
        endpoint.flags = radio_endpoint::flag_present | flags;
        endpoint.position = position;
        endpoint.channel = 1;
        endpoint.range = range;
        endpoint.power = 1.0f;
        endpoint.transmit = transmit ? 1 : 0;
        endpoint.audio_source = &audio_in;
        endpoint.audio_target = &audio_out;
        endpoint.video_source = &video_in;
        endpoint.video_target = &video_out;
        endpoint.composite_source = &composite_in;
        endpoint.composite_target = &composite_out;
        endpoint.strength_target = &strength;
    }

    // Something in every target, as left from an earlier tick.
    void dirty_targets()
    {
        audio_out.edit_value().resize(4);
        audio_out.edit_value().level = 1.0f;
        composite_out.edit_value().bools = 0xFFu;
        composite_out.edit_value().values[3] = 7.0f;
        strength = 0.5f;
    }

    bool targets_empty() const
    {
        return audio_out.value().count == 0 && audio_out.value().level == 0.0f && composite_out.value().bools == 0 &&
               composite_out.value().values[3] == 0.0f && strength == 0.0f;
    }

    radio_endpoint endpoint;
    c_vehicle_logic_slot_input_audio audio_in;
    c_vehicle_logic_slot_output_audio audio_out;
    c_vehicle_logic_data_video video_in;
    c_vehicle_logic_data_video video_out;
    c_vehicle_logic_slot_input_composite composite_in;
    c_vehicle_logic_slot_output_composite composite_out;
    float strength = 0.0f;
};

struct radio_net
{
    test_radio& add(uint32_t flags, const mm_vec3_f64& position, float range, bool transmit)
    {
        test_radio& radio = radios.emplace_back(flags, position, range, transmit);
        list.add(&radio.endpoint);
        return radio;
    }

    std::deque<test_radio> radios;
    c_vehicle_world_radios list;
};

} // namespace

// The receiver takes the strongest sender on its channel: the composite and audio copied,
// the audio level scaled by twice the signal (up to 1). Two senders equally strong (one by
// its switch, one transmit-only with its switch off): the earlier in the list. A sender's
// own targets are emptied.
TEST(radio_link_match, strongest_sender_wins_and_ties_keep_the_earlier)
{
    radio_net net;
    test_radio& receiver = net.add(0, {0.0, 10.0, 0.0}, 100.0f, false);
    test_radio& first = net.add(0, {150.0, 10.0, 0.0}, 100.0f, true);
    test_radio& second = net.add(radio_endpoint::flag_transmit_only, {-150.0, 10.0, 0.0}, 100.0f, false);
    first.composite_in.edit_value().bools = 1;
    first.audio_in.edit_value().resize(8);
    first.audio_in.edit_value().level = 1.0f;
    second.composite_in.edit_value().bools = 2;
    first.dirty_targets();

    radio_link_match(net.list);
    EXPECT_FLOAT_EQ(receiver.strength, 0.25f);
    EXPECT_EQ(receiver.composite_out.value().bools, 1u);
    EXPECT_EQ(receiver.audio_out.value().count, 8u);
    EXPECT_FLOAT_EQ(receiver.audio_out.value().level, 0.5f);
    EXPECT_TRUE(first.targets_empty());

    // Closer, the second sender is stronger.
    second.endpoint.position.x = -50.0;
    radio_link_match(net.list);
    EXPECT_EQ(receiver.composite_out.value().bools, 2u);
    EXPECT_FLOAT_EQ(receiver.strength, 0.75f);
    EXPECT_EQ(receiver.audio_out.value().count, 0u);
}

// The reach is cut to a quarter when the lower radio is well under the sea: both 1 m
// under it, u is 1; both above, the whole reach.
TEST(radio_link_match, reach_under_the_sea)
{
    struct row
    {
        double height_receiver;
        double height_sender;
        float strength;
    };
    // Ranges 100 + 100 at full power: a reach of 200, 25 m apart.
    const row rows[] = {
        {-1.0, -1.0, 1.0f - 25.0f / 50.0f},
        {-30.0, -30.0, 1.0f - 25.0f / 50.0f},
        {1.0, 1.0, 1.0f - 25.0f / 200.0f},
        {0.0, 0.0, 1.0f - 25.0f / 200.0f},
        // Half a metre under, the same height: u = 0.5.
        {-0.5, -0.5, 1.0f - 25.0f / 125.0f},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.height_receiver);
        radio_net net;
        test_radio& receiver = net.add(0, {0.0, r.height_receiver, 0.0}, 100.0f, false);
        net.add(0, {25.0, r.height_sender, 0.0}, 100.0f, true);
        radio_link_match(net.list);
        EXPECT_NEAR(receiver.strength, r.strength, 1e-6f);
    }
}

// A receiver that hears nobody (no sender, another channel, out of reach, no power, a
// radio of the other signal kind and class, a receive-only radio with its switch off) gets
// strength 0 and empty targets, every tick.
TEST(radio_link_match, nobody_to_hear_empties_the_targets_every_tick)
{
    struct row
    {
        const char* name;
        uint32_t sender_flags;
        int32_t channel;
        double distance;
        float power;
        bool transmit;
    };
    const row rows[] = {
        {"no sender", 0, 1, 10.0, 1.0f, false},
        {"another channel", 0, 2, 10.0, 1.0f, true},
        {"out of reach", 0, 1, 250.0, 1.0f, true},
        {"at the edge", 0, 1, 200.0, 1.0f, true},
        {"no power", 0, 1, 10.0, 0.0f, true},
        {"video of the other class",
         radio_endpoint::flag_video | radio_endpoint::flag_second_kind, 1, 10.0, 1.0f, true},
        {"receive-only, switch off", radio_endpoint::flag_receive_only, 1, 10.0, 1.0f, false},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        radio_net net;
        test_radio& receiver = net.add(0, {0.0, 5.0, 0.0}, 100.0f, false);
        test_radio& sender = net.add(r.sender_flags, {r.distance, 5.0, 0.0}, 100.0f, r.transmit);
        sender.endpoint.channel = r.channel;
        sender.endpoint.power = r.power;
        sender.composite_in.edit_value().bools = 3;
        for (int tick = 0; tick < 3; ++tick)
        {
            receiver.dirty_targets();
            radio_link_match(net.list);
            EXPECT_TRUE(receiver.targets_empty());
        }
    }
}

// A video receiver takes the sender's picture with its strength scaled; without a sender
// its picture is cleared. Radios of different signal kinds still talk when they share the
// class bit.
TEST(radio_link_match, video)
{
    radio_net net;
    test_radio& screen = net.add(radio_endpoint::flag_video | radio_endpoint::flag_receive_only, {0.0, 5.0, 0.0},
                                 100.0f, true);
    test_radio& camera = net.add(radio_endpoint::flag_video, {150.0, 5.0, 0.0}, 100.0f, true);
    camera.video_in.camera_vehicle_id = 4;
    camera.video_in.signal_strength = 1.0f;
    screen.composite_out.edit_value().bools = 5;

    radio_link_match(net.list);
    EXPECT_EQ(screen.video_out.camera_vehicle_id, 4u);
    EXPECT_FLOAT_EQ(screen.video_out.signal_strength, 0.5f);
    EXPECT_FLOAT_EQ(screen.strength, 0.25f);
    // A video receiver's other targets are not its exchange's.
    EXPECT_EQ(screen.composite_out.value().bools, 5u);

    // An audio radio of the same class is heard too.
    camera.endpoint.flags &= ~radio_endpoint::flag_video;
    radio_link_match(net.list);
    EXPECT_EQ(screen.video_out.camera_vehicle_id, 4u);

    net.list.remove(&camera.endpoint);
    radio_link_match(net.list);
    EXPECT_EQ(screen.video_out.camera_vehicle_id, 0u);
    EXPECT_EQ(screen.strength, 0.0f);
}

class radio_block : public test_generated_definitions
{
};

// A radio block's endpoint takes its kind from the definition's flag bits and its range
// from "rx_range", points at the block's ports, and is in the world's list while its
// vehicle is in the world.
TEST_F(radio_block, endpoint_from_the_definition_and_in_the_world_list)
{
    struct row
    {
        const char* name;
        uint32_t flags;
        float range;
    };
    const row rows[] = {
        {"radio_receiver", radio_endpoint::flag_present | radio_endpoint::flag_receive_only, 1500.0f},
        {"radio_transmitter", radio_endpoint::flag_present | radio_endpoint::flag_transmit_only, 2500.0f},
        {"radio_receiver_handheld_band",
         radio_endpoint::flag_present | radio_endpoint::flag_receive_only | radio_endpoint::flag_second_kind, 800.0f},
        {"rx_small",
         radio_endpoint::flag_present | radio_endpoint::flag_receive_only | radio_endpoint::flag_transmit_only,
         1000.0f},
        {"rx_video_r", radio_endpoint::flag_present | radio_endpoint::flag_video, 1000.0f},
    };
    mm_physics_scene scene;
    scene.create_world(nullptr, nullptr);
    scene.apply_queued_events();
    c_resource_manager_deferred resources;
    flat_world world;
    std::deque<std::unique_ptr<component_definition>> definitions;
    c_scene_vehicle_group group;
    c_scene_vehicle_body& body = *group.add_body(1);
    std::vector<c_scene_vehicle_component_rx*> radios;
    for (int32_t i = 0; i < int32_t(std::size(rows)); ++i)
    {
        SCOPED_TRACE(rows[i].name);
        definitions.push_back(load(rows[i].name));
        auto* radio = place_test_component<c_scene_vehicle_component_rx>(body, *definitions.back(), {i * 2, 0, 0});
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->endpoint.flags, rows[i].flags);
        EXPECT_EQ(radio->endpoint.range, rows[i].range);
        EXPECT_EQ(radio->endpoint.composite_source, &radio->input_composite);
        EXPECT_EQ(radio->endpoint.composite_target, &radio->output_composite);
        EXPECT_EQ(radio->endpoint.strength_target, &radio->signal_strength.value);
        EXPECT_EQ(radio->get_logic_slot_count(), 10u);
        // Video radios carry pictures, the others composite signals.
        if ((rows[i].flags & radio_endpoint::flag_video) != 0)
            EXPECT_NE(radio->input_video.node, nullptr);
        else
            EXPECT_NE(radio->input_composite.node, nullptr);
        radios.push_back(radio);
    }
    world.radios.add(nullptr);

    vehicle_add_to_world_args add;
    add.scene = &scene;
    add.resources = &resources;
    add.world = &world.services;
    group.add_to_world(add);
    scene.apply_queued_events();
    ASSERT_EQ(world.radios.endpoints.size(), 1u + radios.size());
    for (uint32_t i = 0; i < radios.size(); ++i)
        EXPECT_EQ(world.radios.endpoints.get(1 + i), &radios[i]->endpoint);

    vehicle_remove_from_world_args remove;
    remove.scene = &scene;
    remove.resources = &resources;
    remove.radios = &world.radios;
    group.remove_from_world(remove);
    scene.apply_queued_events();
    ASSERT_EQ(world.radios.endpoints.size(), 1u);
    EXPECT_EQ(world.radios.endpoints.get(0), nullptr);
}
