#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/components/magall/c_scene_vehicle_component_magall.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

using magall_block = c_scene_vehicle_component_magall;

// Half a turn about x: the magnet face points down.
constexpr int32_t magall_facing_down[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
constexpr double magall_height = 100.0;

// A magnet facing down from a vehicle held still in real Bullet, wired to a second magnet so
// that it has a network to draw from, with objects put under its face.
class magall_vehicle : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"magall"});
        sink.peers.push_back({&joined, 0});
        sink.peers.push_back({&local, 0, true});
        args.message_sink = &sink;
    }

    void TearDown() override
    {
        spawned_vehicle_test::TearDown();
        for (mm_physics_scene_object_box* box : boxes)
            scene.destroy_box(box);
        scene.apply_queued_events();
    }

    magall_block* spawn_magnet(uint32_t id, float charge)
    {
        c_scene_vehicle_group* vehicle = spawn(id, {0.0, magall_height, 0.0}, [&](c_scene_vehicle_group& source,
                                                                                  c_scene_vehicle_body& body) {
            c_scene_vehicle_component_base* made = place(body, "magall", {0, 0, 0});
            for (int i = 0; i < 9; ++i)
                made->rotation[i] = magall_facing_down[i];
            place(body, "magall", {2, 0, 0});
            source.links.push_back(electric_link({0, 0, 0}, {2, 0, 0}));
        });
        scene.set_mass(vehicle->bodies.get(0)->physics_object, 0.0f);
        magall_block* magnet = block_at<magall_block>(*vehicle, {0, 0, 0});
        EXPECT_NE(magnet, nullptr);
        EXPECT_NE(magnet->ghost, nullptr);
        store = add_store(magnet->electric, charge);
        EXPECT_NE(store, nullptr);
        magnet->input_on_off.value = true;
        return magnet;
    }

    // A box whose top reaches 5 cm into the magnet's sphere.
    mm_physics_scene_object_box* box_under_magnet(float mass, const physics_owner_head* owner)
    {
        mm_physics_scene_object_box* box =
            scene.create_box({0.0, magall_height - 0.2 - 0.2, 0.0}, {0.2f, 0.2f, 0.2f}, mass, 0, 0, false, false);
        box->user_data = const_cast<physics_owner_head*>(owner);
        boxes.push_back(box);
        scene.apply_queued_events();
        return box;
    }

    void run(uint32_t count = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            scene.step();
            tick();
        }
    }

    // A step, then the tick with the joint reporting `load`.
    void run_with_load(magall_block& magnet, float load)
    {
        scene.step();
        if (magnet.joint != nullptr)
            magnet.joint->value = load;
        tick();
    }

    std::vector<const c_server_to_client_event_update_magall_state*> magnet_events(
        const c_server_to_client_event_list& list) const
    {
        std::vector<const c_server_to_client_event_update_magall_state*> found;
        for (const c_server_to_client_event* event : list.events)
            if (auto* match = dynamic_cast<const c_server_to_client_event_update_magall_state*>(event))
                found.push_back(match);
        return found;
    }

    host_flag host{true};
    c_network_message_sink sink;
    c_server_to_client_event_list joined;
    c_server_to_client_event_list local;
    c_vehicle_electric_slot* store = nullptr;
    std::vector<mm_physics_scene_object_box*> boxes;
};

// Objects without mass are always held; objects with mass only when their owner is of kind
// 1, 3 or 6 (a character's, kind 2, is not).
TEST_F(magall_vehicle, holds_static_objects_and_owners_of_the_holdable_kinds)
{
    struct
    {
        float mass;
        int32_t kind;
        bool held;
    } const rows[] = {{0.0f, 0, true}, {10.0f, 2, false}, {10.0f, 3, true}, {10.0f, 6, true}, {10.0f, 0, false}};
    uint32_t id = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "mass " << row.mass << ", owner kind " << row.kind);
        magall_block* magnet = spawn_magnet(++id, 1.0f);
        const physics_owner_head owner{row.kind, 77};
        mm_physics_scene_object_box* box = box_under_magnet(row.mass, &owner);
        run(2);
        EXPECT_EQ(magnet->joint != nullptr, row.held);
        EXPECT_EQ(magnet->held_object == box, row.held);
        EXPECT_EQ(magnet->output_bool.value, row.held);
        remove_vehicle(id);
        scene.destroy_box(box);
        boxes.clear();
        scene.apply_queued_events();
    }
}

// The magnet holds up to 200 times its electric factor, tears loose above it and cannot grab
// again until 30 ticks have passed.
TEST_F(magall_vehicle, tears_loose_above_its_powered_limit_and_cools_down)
{
    struct
    {
        float charge;
        float held_load;
        float torn_load;
    } const rows[] = {{1.0f, 199.0f, 201.0f}, {0.5f, 99.0f, 101.0f}};
    uint32_t id = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.charge);
        magall_block* magnet = spawn_magnet(++id, row.charge);
        box_under_magnet(0.0f, nullptr);
        run(2);
        ASSERT_NE(magnet->joint, nullptr);
        run_with_load(*magnet, row.held_load);
        EXPECT_NE(magnet->joint, nullptr);
        EXPECT_FLOAT_EQ(magnet->output_float.value, row.held_load);
        run_with_load(*magnet, row.torn_load);
        EXPECT_EQ(magnet->joint, nullptr);
        EXPECT_FALSE(magnet->output_bool.value);
        // The box is still in reach.
        for (int i = 0; i < 29; ++i)
        {
            run();
            EXPECT_EQ(magnet->joint, nullptr) << i;
        }
        run();
        EXPECT_NE(magnet->joint, nullptr);
        remove_vehicle(id);
    }
}

// A real weight hanging straight down from the magnet at full power: its load is its pull,
// m g, so one lighter than 200 N holds and one heavier tears loose and falls.
TEST_F(magall_vehicle, a_hanging_weight_heavier_than_its_limit_tears_loose_and_a_lighter_one_holds)
{
    struct
    {
        float mass;
        bool holds;
    } const rows[] = {{15.0f, true}, {25.0f, false}};
    const physics_owner_head owner{3, 77};
    uint32_t id = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mass);
        magall_block* magnet = spawn_magnet(++id, 1.0f);
        mm_physics_scene_object_box* weight = box_under_magnet(row.mass, &owner);
        // It floats in reach until it is held, then hangs.
        scene.set_gravity(weight, 0.0f);
        scene.apply_queued_events();
        run(2);
        ASSERT_EQ(magnet->held_object, weight);
        const double held_at = math_mat4_f64_translation(weight->get_transform()).y;
        scene.set_gravity(weight, 10.0f);
        scene.apply_queued_events();
        run(30);
        EXPECT_EQ(magnet->joint != nullptr, row.holds);
        const double now = math_mat4_f64_translation(weight->get_transform()).y;
        if (row.holds)
        {
            EXPECT_NEAR(magnet->output_float.value, 10.0f * row.mass, 0.03f * 10.0f * row.mass);
            EXPECT_NEAR(now, held_at, 0.01);
        }
        else
        {
            EXPECT_FALSE(magnet->output_bool.value);
            EXPECT_LT(now, held_at - 0.5);
        }
        remove_vehicle(id);
        scene.destroy_box(weight);
        boxes.clear();
        scene.apply_queued_events();
    }
}

// Destroying the held object lets go at once; a damaged magnet lets go and stops searching;
// switching it off lets go. The host tells every other peer of each change once.
TEST_F(magall_vehicle, lets_go_when_the_object_goes_or_it_is_damaged_and_tells_the_other_peers)
{
    magall_block* magnet = spawn_magnet(1, 1.0f);
    mm_physics_scene_object_box* box = box_under_magnet(0.0f, nullptr);
    run(2);
    ASSERT_NE(magnet->joint, nullptr);
    scene.destroy_box(box);
    boxes.clear();
    scene.apply_queued_events();
    EXPECT_EQ(magnet->joint, nullptr);
    EXPECT_EQ(magnet->held_object, nullptr);
    EXPECT_FALSE(magnet->output_bool.value);
    run(3);

    box_under_magnet(0.0f, nullptr);
    run(2);
    ASSERT_NE(magnet->joint, nullptr);
    magnet->set_damage(1);
    run();
    EXPECT_EQ(magnet->joint, nullptr);
    EXPECT_EQ(magnet->is_attracting, 0);
    run(3);
    EXPECT_EQ(magnet->joint, nullptr);

    magnet->damage = 0;
    run(2);
    ASSERT_NE(magnet->joint, nullptr);
    magnet->input_on_off.value = false;
    run(2);
    EXPECT_EQ(magnet->joint, nullptr);

    // Grabbed, let go, grabbed, released by damage, grabbed, switched off: one event each.
    const auto events = magnet_events(joined);
    ASSERT_EQ(events.size(), 6u);
    for (size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(events[i]->is_connected, i % 2 == 0) << i;
        EXPECT_EQ(events[i]->vehicle_id, 1u);
        EXPECT_EQ(events[i]->body_id, magnet->body_id);
        EXPECT_EQ(events[i]->voxel_position.x, 0);
    }
    EXPECT_TRUE(magnet_events(local).empty());
}

// A peer that does not host searches but holds nothing and tells no one.
TEST_F(magall_vehicle, a_client_makes_no_joint_and_sends_nothing)
{
    host_flag client(false);
    magall_block* magnet = spawn_magnet(1, 1.0f);
    box_under_magnet(0.0f, nullptr);
    run(3);
    EXPECT_EQ(magnet->joint, nullptr);
    EXPECT_TRUE(magnet_events(joined).empty());
}

// Event 131 carries the load as an unsigned integer: a load that is not a number or below 0
// gives 0 and one beyond the range the largest value, without an undefined conversion.
TEST(magall_load, converts_any_load_to_a_defined_unsigned_value)
{
    struct
    {
        float load;
        uint32_t sent;
    } const rows[] = {{150.7f, 150u},
                      {0.0f, 0u},
                      {-5.0f, 0u},
                      {std::numeric_limits<float>::quiet_NaN(), 0u},
                      {1e30f, std::numeric_limits<uint32_t>::max()},
                      {std::numeric_limits<float>::infinity(), std::numeric_limits<uint32_t>::max()},
                      {4294967040.0f, 4294967040u}};
    for (const auto& row : rows)
        EXPECT_EQ(magall_block::load_to_u32(row.load), row.sent) << row.load;
}

} // namespace
