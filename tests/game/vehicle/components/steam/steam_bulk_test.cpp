/*
 * Runs coal hoppers, ducts, dispensers, smelters and drills for a set number of ticks and checks
 * what they leave in pools, event lists and the physics scene. The pool test spawns placed blocks
 * so that the islands are built from their couplings; the later tests use a bare rig and point
 * blocks at a local pool. Dispenser and smelter results are read from a session that collects the
 * announcements to peers and the host's requests. Drill tests check the overlap box and the mining
 * segment.
 */
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/physics/mm_physics_scene_body_events.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/host_flag.h"
#include "support/placed_blocks_vehicle.h"
#include "support/steam_block_rig.h"

#include <gtest/gtest.h>

#include <vector>

// The bulk blocks on the host: pools built over "coal" couplings, a hopper's fill and
// weight, the dispenser's throws, the smelter's recipes and the drill's trigger box.

namespace
{

using steam = c_scene_vehicle_component_steam;

class steam_pools : public placed_blocks_test
{
protected:
    // The base set-up runs first; the definitions must be loaded before a test adds blocks by
    // name.
    void SetUp() override
    {
        placed_blocks_test::SetUp();
        load_definitions({"steam_coal_hopper_m", "steam_coal_duct", "steam_coal_firebox"});
    }
};

TEST_F(steam_pools, a_hopper_and_its_duct_share_one_pool_and_a_lone_furnace_holds_10)
{
    add<steam>("steam_coal_hopper_m", {0, 0, 0});
    add<steam>("steam_coal_duct", {2, 0, 0});
    add<steam>("steam_coal_firebox", {6, 0, 0});
    // The blocks are looked up after this, once the placed records have become live components.
    spawn();
    steam* hopper = at<steam>({0, 0, 0});
    steam* duct = at<steam>({2, 0, 0});
    steam* furnace = at<steam>({6, 0, 0});
    ASSERT_NE(hopper, nullptr);
    ASSERT_NE(duct, nullptr);
    ASSERT_NE(furnace, nullptr);
    // Checked first because two null islands would also compare equal below.
    ASSERT_NE(hopper->coal_island, nullptr);
    EXPECT_EQ(hopper->coal_island, duct->coal_island);
    // The pool's capacity covers both blocks together, while the furnace, which touches neither,
    // has a pool of its own.
    EXPECT_EQ(hopper->coal_island->capacity, 9u);
    ASSERT_NE(furnace->coal_island, nullptr);
    EXPECT_NE(furnace->coal_island, hopper->coal_island);
    EXPECT_EQ(furnace->coal_island->capacity, 10u);
}

// The last impulse the blocks queued on the scene, or null.
const mm_physics_scene::event_set_impulse* last_impulse(const mm_physics_scene& scene)
{
    // The result still belongs to the scene's queue, so use it before that queue is applied or
    // cleared.
    const mm_physics_scene::event_set_impulse* found = nullptr;
    for (const mm_physics_scene::event* queued : scene.events)
        if (const auto* impulse = dynamic_cast<const mm_physics_scene::event_set_impulse*>(queued))
            found = impulse;
    return found;
}

TEST(steam_hopper, a_half_full_40_voxel_hopper_weighs_200_on_the_host_only)
{
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host);
        host_flag flag(host);
        steam_block_rig rig;
        steam* hopper = rig.add(rig.define(steam::steam_hopper, {.number_outputs = 1}, 40));
        rig.rig.enter();
        // Large enough that the clamp leaves the weight whole.
        rig.rig.update_args.island_mass = 10.0f;
        // Twenty items of 40 give a fill of 0.5, and the weight is 10 for each item, hence 200
        // downwards.
        coal_network pool;
        pool.capacity = 40;
        pool.iron = 20;
        hopper->coal_island = &pool;
        rig.tick();
        EXPECT_EQ(hopper->fill_fraction, 0.5f);
        EXPECT_EQ(hopper->number_outputs[0].value, 20.0f);
        // Tested before the host branch: fill, output and intake zone are kept up on every peer,
        // and the weight alone is left to the host.
        ASSERT_EQ(rig.rig.world.sources.intake_zones.size(), 1u);
        EXPECT_EQ(rig.rig.world.sources.intake_zones.get(0).get(), hopper->intake_zone.get());
        EXPECT_EQ(hopper->intake_zone.get()->item_filter, 0xFFFFFFFFu);
        const mm_physics_scene::event_set_impulse* impulse = last_impulse(rig.rig.scene);
        if (!host)
        {
            EXPECT_EQ(impulse, nullptr);
            continue;
        }
        ASSERT_NE(impulse, nullptr);
        EXPECT_EQ(impulse->force.x, 0.0f);
        EXPECT_FLOAT_EQ(impulse->force.y, -200.0f);
        EXPECT_EQ(impulse->force.z, 0.0f);
    }
}

TEST(steam_hopper, a_pool_of_no_capacity_with_items_from_a_file_weighs_nothing)
{
    host_flag flag(true);
    steam_block_rig rig;
    steam* duct = rig.add(rig.define(steam::steam_duct, {.number_outputs = 1}));
    rig.rig.enter();
    coal_network pool;
    // The capacity stays unset, so a fill worked out as 5 / 0 would not be finite. The count must
    // still reach the output, but no impulse may be queued.
    pool.content = 5;
    duct->coal_island = &pool;
    rig.tick();
    EXPECT_EQ(duct->number_outputs[0].value, 5.0f);
    EXPECT_EQ(last_impulse(rig.rig.scene), nullptr);
}

// A host's session with one joined peer that takes events, and the host's own requests.
struct steam_session
{
    // Wires the rig to this object's own members. The sink and the update arguments keep their
    // addresses, so the session must not be copied or moved, and the rig must not tick after the
    // session is gone.
    steam_session(steam_block_rig& rig)
    {
        sink.peers.push_back({&events, 0, false});
        // This peer differs from the first in its middle value, and its list has to stay empty
        // while the first one fills.
        sink.peers.push_back({&skipping, 1, false});
        rig.rig.update_args.message_sink = &sink;
        rig.rig.update_args.requests = &requests;
        rig.rig.update_args.vehicle_id = 7;
        rig.rig.update_args.unique_id = 3;
    }
    // The announced (kind, count) pairs.
    std::vector<std::pair<uint32_t, float>> announced() const
    {
        // Reads the list without emptying it, so every call returns all levels announced since the
        // session began.
        std::vector<std::pair<uint32_t, float>> out;
        for (const c_server_to_client_event* event : events.events)
            if (const auto* level = dynamic_cast<const c_server_to_client_event_set_vehicle_hopper_level*>(event))
                out.emplace_back(level->ore_type, level->amount);
        return out;
    }

    host_flag flag{true};
    c_network_message_sink sink;
    c_server_to_client_event_list events;
    c_server_to_client_event_list skipping;
    c_client_to_server_request_queue requests;
};

TEST(steam_dispenser, throws_the_smallest_stack_first_one_announcement_each)
{
    steam_block_rig rig;
    steam_session session(rig);
    steam* feeder = rig.add(rig.define(steam::steam_duct, {.number_outputs = 1}));
    steam* dispenser = rig.add(rig.define(steam::steam_dispenser, {.on_off_input = true}), {1, 0, 0});
    // The rig does not join blocks by itself, so the couplings are built here and one is linked to
    // the feeder by hand.
    dispenser->build_couplings();
    ASSERT_EQ(dispenser->couplings.size(), 2u);
    dispenser->couplings.get(0)->partner = feeder;
    coal_network pool;
    pool.capacity = 10;
    pool.content = 3;
    pool.iron = 2;
    pool.gold = 4;
    feeder->coal_island = &pool;
    dispenser->coal_island = &pool;
    // Bits 0 and 1 select coal and iron. Gold has the biggest stack and no bit, so it must stay
    // untouched.
    dispenser->ore_filter = 0b11;
    dispenser->switch_input.value = true;
    rig.tick(2000);

    std::vector<uint32_t> thrown;
    for (const c_client_to_server_request* request : session.requests.requests)
        if (const auto* coal = dynamic_cast<const c_client_to_server_request_spawn_coal*>(request))
            thrown.push_back(coal->resource_kind);
    // Iron holds 2 and coal 3, so both iron go first and then the three coal. Each announcement
    // carries the count left after its throw: iron 1, 0, then coal 2, 1, 0.
    EXPECT_EQ(thrown, (std::vector<uint32_t>{1, 1, 0, 0, 0}));
    const std::vector<std::pair<uint32_t, float>> expected = {{1, 1.0f}, {1, 0.0f}, {0, 2.0f}, {0, 1.0f}, {0, 0.0f}};
    EXPECT_EQ(session.announced(), expected);
    EXPECT_TRUE(session.skipping.events.empty());
    EXPECT_EQ(pool.gold, 4) << "gold was not selected";
    EXPECT_EQ(dispenser->dispense_rate, 0.0f);
}

TEST(steam_dispenser, an_unfed_or_damaged_dispenser_throws_nothing)
{
    steam_block_rig rig;
    steam_session session(rig);
    steam* dispenser = rig.add(rig.define(steam::steam_dispenser, {.on_off_input = true}));
    dispenser->build_couplings();
    coal_network pool;
    pool.content = 3;
    dispenser->coal_island = &pool;
    dispenser->switch_input.value = true;
    rig.tick(200);
    // The second run replaces the missing partner with damage, using the dispenser itself as the
    // partner.
    dispenser->couplings.get(0)->partner = dispenser;
    dispenser->set_damage(1);
    rig.tick(200);
    EXPECT_TRUE(session.requests.requests.empty());
    EXPECT_EQ(pool.content, 3);
}

// One recipe with its starting stock, the stock that completes it and the levels that must be
// announced. The numbers in the pairs are a kind and a count.
struct recipe_case
{
    int32_t recipe;
    // Counts by kind before the last tick, which the test tops up to the full input.
    std::vector<std::pair<int32_t, int32_t>> short_of;
    // The new total of that kind, not an amount to add.
    std::pair<int32_t, int32_t> topped_up;
    // One more than the recipe's waiting time, so the wait is already over when the missing input
    // arrives.
    uint32_t ticks;
    std::vector<std::pair<uint32_t, float>> announced;
};

TEST(steam_smelter, waits_for_its_inputs_and_converts_once_they_arrive)
{
    const recipe_case cases[] = {
        // Steel: 9 coal and 5 iron ingots wait; the tenth coal converts.
        {steam::converter_steel, {{0, 9}, {6, 5}}, {0, 10}, 301, {{0, 0.0f}, {6, 4.0f}, {7, 1.0f}}},
        {steam::converter_uranium, {{5, 24}}, {5, 25}, 1801, {{5, 0.0f}, {11, 1.0f}}},
        {steam::converter_gold, {{9, 9}, {10, 2}}, {9, 10}, 601, {{9, 0.0f}, {10, 3.0f}}},
    };
    for (const recipe_case& c : cases)
    {
        SCOPED_TRACE(c.recipe);
        steam_block_rig rig;
        steam_session session(rig);
        steam* smelter = rig.add(rig.define(steam::steam_smelter, {}));
        coal_network pool;
        pool.capacity = 100;
        for (const auto& [kind, count] : c.short_of)
            pool.set_count(kind, count);
        smelter->coal_island = &pool;
        smelter->convert_type = c.recipe;
        rig.tick(c.ticks);
        // The time has run out but an input is short. The conversion must then happen on the very
        // next tick, which shows that the wait is not started again.
        EXPECT_TRUE(session.announced().empty());
        pool.set_count(c.topped_up.first, c.topped_up.second);
        rig.tick();
        // Announced amounts are new totals. For steel, 10 coal become 0, 5 ingots become 4 and the
        // steel count rises from 0 to 1.
        EXPECT_EQ(session.announced(), c.announced);
        EXPECT_EQ(pool.get_count(c.topped_up.first), c.topped_up.second) << "the counts change as the events apply";
    }
}

TEST(steam_smelter, the_uranium_recipe_needs_a_counter_above_1800)
{
    steam_block_rig rig;
    steam_session session(rig);
    steam* smelter = rig.add(rig.define(steam::steam_smelter, {}));
    coal_network pool;
    pool.uran = 25;
    smelter->coal_island = &pool;
    smelter->convert_type = steam::converter_uranium;
    // All inputs are present from the start, so only the counter holds the recipe back: 1800 ticks
    // are not enough and one more is.
    rig.tick(1800);
    EXPECT_TRUE(session.announced().empty());
    rig.tick();
    EXPECT_EQ(session.announced().size(), 2u);
}

TEST(steam_drill, its_head_reports_overlaps_only_above_speed_1)
{
    steam_block_rig rig;
    steam* drill = rig.add(rig.define(steam::steam_drill, {.torque = true}));
    rig.rig.enter();
    ASSERT_NE(drill->drill_ghost, nullptr);
    EXPECT_EQ(drill->drill_ghost_user[0].owner, drill);
    EXPECT_EQ(drill->drill_ghost_user[1].kind, 5);
    const mm_vec3_f64 at = math_mat4_f64_translation(rig.rig.body.physics_object->transform);
    int owner_record = 0;
    mm_physics_scene_object_box* rock =
        rig.rig.scene.create_box({at.x, at.y + 0.6, at.z}, {0.5f, 0.5f, 0.5f}, 0.0f, 256, 0xFFFFFFFFu, false, false);
    // The box must be in the physics world before its user data is set, and the step afterwards
    // lets the drill's ghost find the overlap.
    rig.rig.scene.apply_queued_events();
    rock->user_data = &owner_record;
    rig.rig.scene.step();

    // Speeds rise so that the empty results come before any contact was recorded and cannot be
    // hidden by old ones. Exactly 1 still reports nothing.
    for (const float speed : {0.5f, 1.0f, 2.0f})
    {
        SCOPED_TRACE(speed);
        drill->speed = speed;
        drill->apply_physics(rig.rig.scene, rig.rig.body.physics_object, rig.rig.body.center_of_mass);
        if (speed > 1.0f)
        {
            ASSERT_FALSE(drill->drill_contacts.empty());
            EXPECT_EQ(drill->drill_contacts.get(0).object, rock);
            EXPECT_EQ(drill->drill_contacts.get(0).value, 120.0f);
        }
        else
            EXPECT_TRUE(drill->drill_contacts.empty());
    }
    // Removed while the local record that its user data points to still exists.
    rig.rig.scene.destroy_box(rock);
}

TEST(steam_drill, spins_down_by_friction_and_cuts_harder_on_contact)
{
    steam_block_rig rig;
    steam* drill = rig.add(rig.define(steam::steam_drill, {.torque = true}));
    drill->speed = 10.0f;
    rig.tick();
    ASSERT_NE(drill->drill_segment.get(), nullptr);
    // The friction share is speed / 560, capped at 0.025 from a speed of 14. At 10 it is about
    // 0.0179, so one tick leaves 10 × 0.99 × 0.982, about 9.72.
    const float f = std::min(0.025f, 10.0f / 560.0f);
    EXPECT_FLOAT_EQ(drill->speed, 10.0f * 0.99f * (1.0f - f));
    const float before = drill->speed;
    drill->drill_segment.get()->contact = true;
    rig.tick();
    // Contact adds 0.01 to the share and raises the cap to 0.035. From 9.72 that is about 0.0274,
    // which leaves about 9.36.
    const float g = std::min(0.035f, std::min(0.025f, before / 560.0f) + 0.01f);
    EXPECT_FLOAT_EQ(drill->speed, before * 0.99f * (1.0f - g));
    // The tick uses up the flag, so contact has to be reported again for the next tick to cut
    // harder.
    EXPECT_FALSE(drill->drill_segment.get()->contact);
    // The segment runs a metre up from a quarter metre above the block.
    EXPECT_NEAR(drill->drill_segment_end.y - drill->drill_segment_start.y, 1.0, 1e-9);
}

} // namespace
