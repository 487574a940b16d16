/*
 * Spawns one vehicle carrying a block of each kind under test and routes server events at it, once
 * as host and once as client. The fixture places the blocks at fixed voxels; a test looks its
 * block up there, fills in an event, routes it and reads the block's fields back. Many tests run a
 * table of rows holding an input and the state expected after it, and in some of them a row starts
 * from what the one before left behind. Events for the main thread collect in the fixture's queue,
 * which the keypad test reads.
 */
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_keypad_input.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/components/weapon/e_projectile_type.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/world/scene/c_scene.h"

#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

// The block appliers on a vehicle of generated blocks spawned into a world's container in
// real physics, each event routed as the host and as a client applies it.

namespace
{

constexpr uint32_t block_vehicle_id = 7;
// The blocks under test stand 8 voxels apart along x at y = 0, so each voxel names one block and
// the tests can address them independently.
constexpr mm_vec3_s32 block_tank_at{0, 0, 0};
constexpr mm_vec3_s32 block_keypad_at{8, 0, 0};
constexpr mm_vec3_s32 block_drum_at{16, 0, 0};
constexpr mm_vec3_s32 block_gun_at{24, 0, 0};
constexpr mm_vec3_s32 block_hopper_at{32, 0, 0};
constexpr mm_vec3_s32 block_door_at{40, 0, 0};
constexpr mm_vec3_s32 block_other_keypad_at{48, 0, 0};
constexpr mm_vec3_s32 block_locator_at{56, 0, 0};
constexpr mm_vec3_s32 block_detector_at{64, 0, 0};
constexpr mm_vec3_s32 block_second_detector_at{72, 0, 0};
constexpr mm_vec3_s32 block_push_button_at{80, 0, 0};
constexpr mm_vec3_s32 block_lever_at{88, 0, 0};
// A row of plain blocks along x from the repaired one at x = 0, below the others; a repair
// reaches the cells less than 3 voxels from it.
constexpr int32_t block_row_y = -8;
// Cells x = 0 to 7: the first three lie within a repair's reach and the other five do not, so the
// limit is tested from both sides.
constexpr int32_t block_row_length = 8;

// Every test gets a newly spawned vehicle, so changes to its blocks do not carry over into the
// next test.
class vehicle_block_appliers : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since loading definitions and spawning build on what it
        // sets up. The definitions have to be loaded before blocks are placed by their names.
        session_vehicle_test::SetUp();
        load_definitions({"01_block", "fluid_tank_small", "button_keypad_small", "gun_drum_small", "gun_s",
                          "steam_coal_hopper", "door_manual", "transponder_locator", "radar_detector", "button_push", "button_throttle_lever"});
        vehicle = spawn(block_vehicle_id, {0.0, 20.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            place(body, "fluid_tank_small", block_tank_at);
            place(body, "button_keypad_small", block_keypad_at);
            place(body, "gun_drum_small", block_drum_at);
            place(body, "gun_s", block_gun_at);
            place(body, "steam_coal_hopper", block_hopper_at);
            place(body, "door_manual", block_door_at);
            place(body, "button_keypad_small", block_other_keypad_at);
            place(body, "transponder_locator", block_locator_at);
            place(body, "radar_detector", block_detector_at);
            place(body, "radar_detector", block_second_detector_at);
            place(body, "button_push", block_push_button_at);
            place(body, "button_throttle_lever", block_lever_at);
            for (int32_t x = 0; x < block_row_length; ++x)
                place(body, "01_block", {x, block_row_y, 0});
        });
        ASSERT_NE(vehicle, nullptr);
    }

    // Gives null both when the voxel is empty and when its block is of another type, so a test
    // checks the pointer before using it. It looks in body 0, the one the vehicle is spawned with.
    template <class component_t>
    component_t* at(const mm_vec3_s32& voxel) const
    {
        c_scene_vehicle_component_base* block = world->vehicles.find_component_at(block_vehicle_id, 0, voxel);
        return block != nullptr ? dynamic_cast<component_t*>(block) : nullptr;
    }

    // The event through the routing, as the host (or a client) applies it.
    void route(const c_server_to_client_event& event, bool host)
    {
        // The role holds for this one call and ends with the scope, so host and client passes can
        // alternate within a test.
        scoped_host hosting{host};
        server_event_applier_context context;
        context.logic_to_game = &logic_to_game;
        context.resources = &resources;
        // True means that the event's kind has an applier, not that anything changed. Events with
        // a bad value or an unsuitable block are expected to return true as well.
        EXPECT_TRUE(logic->apply_routed_event(event, context));
    }

    // The event names the block at the voxel of the vehicle's first body.
    template <class event_t>
    static void address(event_t& event, const mm_vec3_s32& voxel)
    {
        // The body is left at the event's default. Events that find their target by body id or
        // tank index are filled in by their tests instead.
        event.vehicle_id = block_vehicle_id;
        event.voxel_position = voxel;
    }

    c_event_logic_to_game_queue logic_to_game;
    c_scene_vehicle_group* vehicle = nullptr;
};

} // namespace

// Amounts below zero or not a number empty the tank, and amounts above its capacity fill it.
// Whatever fluid was in it before is gone afterwards.
TEST_F(vehicle_block_appliers, a_tank_level_is_held_to_its_capacity_and_holds_one_fluid)
{
    c_scene_vehicle_component_water* tank = at<c_scene_vehicle_component_water>(block_tank_at);
    ASSERT_NE(tank, nullptr);
    // Capacity follows from the block's size: 64 voxels hold 100 units as a plain tank and 10000
    // as a compressed one.
    const float plain_capacity = tank->get_voxel_count() / 64.0f * 100.0f;
    ASSERT_GT(plain_capacity, 0.0f);
    // The amount and fluid sent, then the level expected both as the total and as that fluid's own
    // volume.
    struct row
    {
        float amount;
        uint32_t fluid;
        float level;
    };
    const float not_a_number = std::numeric_limits<float>::quiet_NaN();
    // The same block as a plain tank and as a compressed one, which holds a hundred times
    // its volume: a level a script reads as full fills it.
    for (const int32_t kind : {c_scene_vehicle_component_water::water_tank,
                               c_scene_vehicle_component_water::water_compressed_tank})
    {
        // Changes the loaded definition itself, so the block already placed turns into the other
        // kind of tank without a new spawn.
        definition("fluid_tank_small")->water_component_type = kind;
        const float capacity =
            kind == c_scene_vehicle_component_water::water_tank ? plain_capacity : plain_capacity * 100.0f;
        for (const bool host : {true, false})
            for (const row r : {row{-1.0f, 1, 0.0f}, row{not_a_number, 2, 0.0f}, row{1e9f, 1, capacity},
                                row{capacity / 4.0f, 6, capacity / 4.0f}})
            {
                SCOPED_TRACE(testing::Message() << "kind " << kind << " host " << host << " amount " << r.amount);
                // Some of every fluid first, so a level of another one must clear them.
                for (float& volume : tank->contained_volume.vol)
                    volume = 0.1f;
                // The total is stored apart from the single volumes, so the test sets it by hand
                // and checks both after the event.
                tank->contained_volume.vol_total = 1.0f;
                c_server_to_client_event_set_vehicle_tank_level event;
                address(event, block_tank_at);
                event.amount = r.amount;
                event.fluid_type = r.fluid;
                route(event, host);
                EXPECT_FLOAT_EQ(tank->contained_volume.vol_total, r.level);
                for (uint32_t fluid = 0; fluid < fluid_volume::fluid_type_count; ++fluid)
                    EXPECT_FLOAT_EQ(tank->contained_volume.vol[fluid], fluid == r.fluid ? r.level : 0.0f) << fluid;
            }
    }
    // The loop leaves the definition as a compressed tank, so it is set back to plain before the
    // last checks.
    definition("fluid_tank_small")->water_component_type = c_scene_vehicle_component_water::water_tank;
    // A fluid the tank cannot name changes nothing.
    c_server_to_client_event_set_vehicle_tank_level quarter;
    // Gives the tank known content first: a quarter of its capacity in fluid 6. The rejected event
    // below must leave exactly that.
    address(quarter, block_tank_at);
    quarter.amount = plain_capacity / 4.0f;
    quarter.fluid_type = 6;
    route(quarter, false);
    c_server_to_client_event_set_vehicle_tank_level outside;
    address(outside, block_tank_at);
    outside.amount = 5.0f;
    // The count is the first index past the last fluid, the smallest value that names none.
    outside.fluid_type = fluid_volume::fluid_type_count;
    route(outside, false);
    EXPECT_FLOAT_EQ(tank->contained_volume.vol_total, plain_capacity / 4.0f);
    EXPECT_FLOAT_EQ(tank->contained_volume.vol[6], plain_capacity / 4.0f);
}

// The rows build on each other. Push goes on in the first row and stays on while the lever
// switches from upper to lower; then push is released with the lever still held, and the lever
// last.
TEST_F(vehicle_block_appliers, a_button_is_pressed_at_the_point_of_the_event_and_released)
{
    c_scene_vehicle_component_button* push = at<c_scene_vehicle_component_button>(block_push_button_at);
    c_scene_vehicle_component_button* lever = at<c_scene_vehicle_component_button>(block_lever_at);
    ASSERT_TRUE(push && lever);
    const float not_a_number = std::numeric_limits<float>::quiet_NaN();
    // The event's voxel, point and release flag, then the state of both buttons after it. Both are
    // checked in every row, so an event that reached the wrong button would show.
    struct row
    {
        mm_vec3_s32 voxel;
        mm_vec3 point;
        bool release;
        bool push_on;
        bool lever_upper;
        bool lever_lower;
    };
    for (const bool host : {true, false})
    {
        // Both passes start with nothing pressed, since the expected states are counted from
        // there.
        push->clear_input();
        lever->clear_input();
        // The lever's half is the press point's side of its middle; a release ends every press;
        // a point that is not a number presses nothing.
        for (const row r : {row{block_push_button_at, {0.0f, 0.0f, 0.0f}, false, true, false, false},
                            row{block_lever_at, {0.2f, 0.0f, 0.0f}, false, true, true, false},
                            row{block_lever_at, {-0.2f, 0.0f, 0.0f}, false, true, false, true},
                            row{block_push_button_at, {0.0f, 0.0f, 0.0f}, true, false, false, true},
                            row{block_lever_at, {0.0f, 0.0f, 0.0f}, true, false, false, false},
                            row{block_push_button_at, {not_a_number, 0.0f, 0.0f}, false, false, false, false},
                            row{{0, block_row_y, 0}, {0.0f, 0.0f, 0.0f}, false, false, false, false}})
        {
            SCOPED_TRACE(testing::Message() << "host " << host << " x " << r.voxel.x << " point " << r.point.x
                                            << " release " << r.release);
            c_server_to_client_event_use_vehicle_button event;
            address(event, r.voxel);
            // Stays true for releases too, so it is is_release alone that tells a release from a
            // press here.
            event.input_value = true;
            event.press_point = r.point;
            event.is_release = r.release;
            route(event, host);
            EXPECT_EQ(push->input_from_world, r.push_on);
            EXPECT_EQ(lever->input_from_world, r.lever_upper);
            EXPECT_EQ(lever->input_from_world_2, r.lever_lower);
        }
    }
}

// Index 0 sets value_1 and index 1 sets value_2. Index 2 and an infinite value store nothing, yet
// the open screen is still refreshed.
TEST_F(vehicle_block_appliers, a_keypad_value_is_stored_by_index_and_its_open_screen_refreshed)
{
    c_scene_vehicle_component_button* keypad = at<c_scene_vehicle_component_button>(block_keypad_at);
    c_scene_vehicle_component_button* other = at<c_scene_vehicle_component_button>(block_other_keypad_at);
    ASSERT_NE(keypad, nullptr);
    ASSERT_NE(other, nullptr);
    // Marks this keypad as the one whose screen is open; the other keypad stores its value without
    // a refresh.
    logic->keypad_button = keypad;
    keypad->val_1_name.assign_c_string("speed");
    keypad->val_2_name.assign_c_string("depth");
    // value_1 and value_2 are what the open keypad holds after the row, also when the event went
    // to the other one.
    struct row
    {
        mm_vec3_s32 voxel;
        uint32_t index;
        float value;
        float value_1;
        float value_2;
        bool refreshed;
    };
    for (const bool host : {true, false})
    {
        // The rows carry their values forward: 3.5 from the first row is still expected in the
        // last, so each pass has to begin at zero.
        keypad->value_1 = 0.0f;
        keypad->value_2 = 0.0f;
        for (const row r : {row{block_keypad_at, 0, 3.5f, 3.5f, 0.0f, true},
                            row{block_keypad_at, 1, -7.25f, 3.5f, -7.25f, true},
                            row{block_keypad_at, 2, 9.0f, 3.5f, -7.25f, true},
                            row{block_keypad_at, 0, std::numeric_limits<float>::infinity(), 3.5f, -7.25f, true},
                            row{block_other_keypad_at, 0, 4.0f, 3.5f, -7.25f, false}})
        {
            SCOPED_TRACE(testing::Message() << "host " << host << " index " << r.index << " value " << r.value);
            c_server_to_client_event_set_vehicle_button_float_input event;
            address(event, r.voxel);
            event.value_index = r.index;
            event.value = r.value;
            route(event, host);
            EXPECT_FLOAT_EQ(keypad->value_1, r.value_1);
            EXPECT_FLOAT_EQ(keypad->value_2, r.value_2);
            c_event_logic_to_game* popped = nullptr;
            // Takes one event per row. If an applier posted two, the extra one would stay queued
            // and break the last row, which expects the queue to be empty.
            ASSERT_EQ(logic_to_game.try_pop(popped), r.refreshed);
            if (!r.refreshed)
                continue;
            // The popped event belongs to the test from here on and is deleted at the end of the
            // row. The next row starts with a new null pointer, so the queue has nothing of ours
            // to delete.
            std::unique_ptr<c_event_logic_to_game> refresh(popped);
            ASSERT_EQ(refresh->get_type(), c_event_logic_to_game_update_keypad_input::event_kind);
            const auto& shown = static_cast<const c_event_logic_to_game_update_keypad_input&>(*refresh);
            // The refresh carries both values, both names and the button type, so the screen does
            // not have to read the keypad itself.
            EXPECT_FLOAT_EQ(shown.value_1, r.value_1);
            EXPECT_FLOAT_EQ(shown.value_2, r.value_2);
            EXPECT_STREQ(shown.value_1_name.c_str(), "speed");
            EXPECT_STREQ(shown.value_2_name.c_str(), "depth");
            EXPECT_EQ(shown.button_type, keypad->definition->button_type);
        }
        EXPECT_FLOAT_EQ(other->value_1, 4.0f);
    }
    // Closes the screen again, so that logic no longer points at a block of this vehicle.
    logic->keypad_button = nullptr;
}

// A drum's capacity depends on the ammunition: with a capacity of 100, light autocannon rounds are
// held to 100, rotary ones to 50 and heavy ones to 20.
TEST_F(vehicle_block_appliers, gun_counts_are_held_to_the_capacity_of_their_calibre)
{
    c_scene_vehicle_component_weapon* drum = at<c_scene_vehicle_component_weapon>(block_drum_at);
    c_scene_vehicle_component_weapon* gun = at<c_scene_vehicle_component_weapon>(block_gun_at);
    ASSERT_NE(drum, nullptr);
    ASSERT_NE(gun, nullptr);
    const uint32_t capacity = drum->definition->weapon_ammo_capacity;
    // With at least 10, the full, halved and fifth capacities are 10, 5 and 2 or more, so they
    // stay distinct and above zero.
    ASSERT_GE(capacity, 10u);
    // The ammunition and damage type set on the drum, then the count its store must hold. The
    // damage type picks which store is written.
    struct row
    {
        int32_t ammo_type;
        int32_t damage;
        uint32_t stored;
    };
    for (const bool host : {true, false})
        for (const row r : {row{projectile_type_light_autocannon, 1, capacity},
                            row{projectile_type_rotary_autocannon, 0, capacity / 2},
                            row{projectile_type_heavy_autocannon, 4, capacity / 5}})
        {
            SCOPED_TRACE(testing::Message() << "host " << host << " ammunition " << r.ammo_type);
            // Every store starts at 3, so the check below also shows that the stores of the other
            // damage types were left alone.
            for (uint32_t& store : drum->ammo_storage)
                store = 3;
            drum->property_ammo_type = r.ammo_type;
            drum->ammo_damage = r.damage;
            c_server_to_client_event_set_vehicle_gun event;
            address(event, block_drum_at);
            event.ammo_count = 100000;
            route(event, host);
            for (int32_t damage = 0; damage < projectile_damage_count; ++damage)
                EXPECT_EQ(drum->ammo_storage[damage], damage == r.damage ? r.stored : 3u) << damage;
        }
    // A damage type naming no store changes none.
    drum->ammo_damage = projectile_damage_count;
    c_server_to_client_event_set_vehicle_gun outside;
    address(outside, block_drum_at);
    outside.ammo_count = 1;
    route(outside, false);
    // After the last row each store holds 3 or capacity / 5, which is at least 2. A 1 could
    // therefore come from this event alone.
    for (const uint32_t store : drum->ammo_storage)
        EXPECT_NE(store, 1u);
    // A gun holds its count as the round loaded.
    gun->ammo_loaded = 0;
    c_server_to_client_event_set_vehicle_gun loaded;
    address(loaded, block_gun_at);
    loaded.ammo_count = 1;
    route(loaded, false);
    // The one round sent is loaded unless the gun's capacity is 0, in which case the count stays
    // 0.
    EXPECT_EQ(gun->ammo_loaded, std::min(1u, gun->definition->weapon_ammo_capacity));
}

// Amounts are held between 0 and the store's capacity and cut down to whole pieces, so 0.9 counts
// as 0.
TEST_F(vehicle_block_appliers, a_hopper_count_is_held_to_its_store_and_a_number_that_is_none_changes_nothing)
{
    c_scene_vehicle_component_steam* hopper = at<c_scene_vehicle_component_steam>(block_hopper_at);
    ASSERT_NE(hopper, nullptr);
    ASSERT_NE(hopper->coal_island, nullptr);
    // The hopper's count lives in its coal_island, not in the block, so that is where the results
    // are read.
    coal_network& store = *hopper->coal_island;
    ASSERT_GT(store.capacity, 0u);
    struct row
    {
        float amount;
        uint32_t kind;
        int32_t count;
    };
    for (const bool host : {true, false})
    {
        // Starts from 1, so the first row can tell an ignored event from one that sets the count
        // to 0.
        store.set_count(2, 1);
        for (const row r : {row{std::numeric_limits<float>::quiet_NaN(), 2, 1}, row{-5.0f, 2, 0},
                            row{1e20f, 2, int32_t(store.capacity)}, row{0.9f, 2, 0}, row{1e20f, 12, 0}})
        {
            SCOPED_TRACE(testing::Message() << "host " << host << " amount " << r.amount << " kind " << r.kind);
            c_server_to_client_event_set_vehicle_hopper_level event;
            address(event, block_hopper_at);
            event.amount = r.amount;
            event.ore_type = r.kind;
            route(event, host);
            // Reads kind 2 in every row. The last row sends kind 12, so it shows that the count of
            // kind 2 stays at 0.
            EXPECT_EQ(store.get_count(2), r.count);
        }
    }
}

// With 50 damage and a repair of 20, cells x = 0, 1 and 2 end at 30, and x = 3 to 7 stay at 50.
TEST_F(vehicle_block_appliers, a_repair_reaches_the_blocks_within_three_voxels_and_no_further)
{
    c_scene_vehicle_body* body = world->vehicles.get_body(block_vehicle_id, 0);
    ASSERT_NE(body, nullptr);
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(testing::Message() << "host " << host);
        // Sets the damage anew for each pass; otherwise the second repair would start from 30 in
        // the near cells.
        for (int32_t x = 0; x < block_row_length; ++x)
            body->find_component_at_voxel({x, block_row_y, 0})->set_damage(50);
        c_server_to_client_event_repair_vehicle event;
        address(event, {0, block_row_y, 0});
        // The point where the vehicle was spawned, in world space. The reach is still counted from
        // the event's voxel at the start of the row.
        event.repair_position = {0.0, 20.0, 0.0};
        event.value = 20;
        route(event, host);
        for (int32_t x = 0; x < block_row_length; ++x)
            EXPECT_EQ(body->find_component_at_voxel({x, block_row_y, 0})->damage, x < 3 ? 30u : 50u) << x;
    }
    // A position that is not a number repairs nothing.
    c_server_to_client_event_repair_vehicle broken;
    address(broken, {0, block_row_y, 0});
    broken.repair_position = {std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0};
    broken.value = 20;
    route(broken, false);
    // The 30 is left from the client pass above; a repair that went through would have made it 10.
    EXPECT_EQ(body->find_component_at_voxel({0, block_row_y, 0})->damage, 30u);
}

// Each combination opens the door and then closes it, so every event finds the door in the
// opposite state and has to change it.
TEST_F(vehicle_block_appliers, a_manual_door_opens_and_closes_whatever_its_sliding_flag)
{
    c_scene_vehicle_component_door_manual* door = at<c_scene_vehicle_component_door_manual>(block_door_at);
    ASSERT_NE(door, nullptr);
    for (const bool host : {true, false})
        for (const bool sliding : {false, true})
            for (const bool open : {true, false})
            {
                SCOPED_TRACE(testing::Message() << "host " << host << " sliding " << sliding << " open " << open);
                c_server_to_client_event_set_manual_door event;
                address(event, block_door_at);
                event.is_sliding = sliding;
                event.is_open = open;
                route(event, host);
                EXPECT_EQ(door->is_open, open ? 1 : 0);
            }
}

// The price is taken from the currency and the amount is added to the tank. A negative price with
// a negative amount works as a sale: 100 + 40 gives 140, and 1 - 0.5 leaves 0.5.
TEST_F(vehicle_block_appliers, bought_fuel_fills_the_tank_and_is_paid_for_unless_money_is_unlimited)
{
    c_scene_vehicle_component_water* tank = at<c_scene_vehicle_component_water>(block_tank_at);
    ASSERT_NE(tank, nullptr);
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    // Every row starts with 1 unit of fluid 1 in the tank, so an amount of 5 ends at 6, and an
    // unchanged tank at 1.
    struct row
    {
        bool infinite_money;
        int32_t currency;
        int32_t price;
        uint32_t tank_index;
        float amount;
        int32_t currency_after;
        float diesel_after;
    };
    const float not_a_number = std::numeric_limits<float>::quiet_NaN();
    // The third row would take the currency below the lowest int32, so it stops there and the fuel
    // is still added. Drawing 3 units from 1 stops at 0 but pays the full 40. Tank index 1 or an
    // amount that is not a number changes neither money nor fuel.
    for (const bool host : {true, false})
        for (const row r : {row{false, 100, 30, 0, 5.0f, 70, 6.0f}, row{true, 100, 30, 0, 5.0f, 100, 6.0f},
                            row{false, lowest + 10, 2000000000, 0, 1.0f, lowest, 2.0f},
                            row{false, 100, -40, 0, -0.5f, 140, 0.5f}, row{false, 100, -40, 0, -3.0f, 140, 0.0f},
                            row{false, 100, 30, 1, 5.0f, 100, 1.0f}, row{false, 100, 30, 0, not_a_number, 100, 1.0f}})
        {
            SCOPED_TRACE(testing::Message() << "host " << host << " price " << r.price << " amount " << r.amount);
            // The setting is reached without the world or the vehicle and outlasts a row, so each
            // row sets it. The last row leaves it false.
            game_settings_get_game_mode_settings().infinite_money = r.infinite_money;
            world->career.currency = r.currency;
            // Empties the tank of the previous row's result; the volume and the total are then set
            // together, as both are checked.
            tank->contained_volume.init();
            tank->contained_volume.vol[1] = 1.0f;
            tank->contained_volume.vol_total = 1.0f;
            c_server_to_client_event_purchase_fuel_from_vehicle event;
            // The tank is named by its index on the vehicle and not by a voxel, so address() does
            // not fit here.
            event.vehicle_id = block_vehicle_id;
            event.tank_index = r.tank_index;
            event.amount = r.amount;
            event.price = r.price;
            event.fluid_type = 1;
            route(event, host);
            EXPECT_EQ(world->career.currency, r.currency_after);
            EXPECT_FLOAT_EQ(tank->contained_volume.vol[1], r.diesel_after);
            EXPECT_FLOAT_EQ(tank->contained_volume.vol_total, r.diesel_after);
        }
}

// Locator and fire events name a body by unique id, while a detector event names just the vehicle
// and reaches all of its detectors.
TEST_F(vehicle_block_appliers, sensor_events_find_their_body_by_its_unique_id_and_reach_every_detector)
{
    c_scene_vehicle_body* body = world->vehicles.get_body(block_vehicle_id, 0);
    ASSERT_NE(body, nullptr);
    // The body's unique id differs from its index, so the two cannot be confused.
    ASSERT_NE(body->unique_id, 0u);
    c_scene_vehicle_component_logic_gate* locator = at<c_scene_vehicle_component_logic_gate>(block_locator_at);
    c_scene_vehicle_component_logic_gate* detector = at<c_scene_vehicle_component_logic_gate>(block_detector_at);
    c_scene_vehicle_component_logic_gate* second = at<c_scene_vehicle_component_logic_gate>(block_second_detector_at);
    ASSERT_TRUE(locator && detector && second);
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(testing::Message() << "host " << host);
        // 0 is the body's index and must find nothing; its unique id must find it. The expected
        // result is therefore the comparison of the two ids.
        for (const uint32_t body_id : {0u, body->unique_id})
        {
            // Reset for each id, so a pulse from an earlier round cannot pass for a new one.
            locator->output_bool_val = false;
            c_server_to_client_event_update_transponder_locator pulse;
            pulse.vehicle_id = block_vehicle_id;
            pulse.body_id = body_id;
            pulse.voxel_position = block_locator_at;
            route(pulse, host);
            EXPECT_EQ(locator->output_bool_val, body_id == body->unique_id) << body_id;
        }

        // Both detectors start off, so the first event must leave them off and the second must
        // turn both on.
        detector->radar_detector_pulse = false;
        second->radar_detector_pulse = false;
        c_server_to_client_event_activate_radar_detector other_vehicle;
        // An id other than that of the vehicle spawned here, so the sweep must not reach these
        // detectors.
        other_vehicle.vehicle_id = block_vehicle_id + 1;
        route(other_vehicle, host);
        EXPECT_FALSE(detector->radar_detector_pulse);
        c_server_to_client_event_activate_radar_detector swept;
        swept.vehicle_id = block_vehicle_id;
        route(swept, host);
        EXPECT_TRUE(detector->radar_detector_pulse);
        EXPECT_TRUE(second->radar_detector_pulse);

        // Lit once for both ids. The order matters: id 0 goes first and must leave the fire
        // burning, then the unique id puts it out. The other way round, no fire would be left for
        // id 0 to spare.
        ASSERT_TRUE(body->fires.ignite(body->hull, {0, block_row_y, 0}, 0));
        for (const uint32_t body_id : {0u, body->unique_id})
        {
            c_server_to_client_event_extinguish_vehicle_body_fire put_out;
            put_out.vehicle_id = block_vehicle_id;
            put_out.body_id = body_id;
            route(put_out, host);
            EXPECT_EQ(body->fires.count() == 0, body_id == body->unique_id) << body_id;
        }
    }
}
