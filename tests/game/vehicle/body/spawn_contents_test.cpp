/*
 * Tests what a body receives when it spawns: fluids in tanks and boilers, ammunition in weapons,
 * and the starting temperature of its fluids and engines. Each case builds a small definition,
 * places a component of it on a fresh body, calls one of the body's three spawn methods and reads
 * the component back. Fluid filling is guarded by a pending flag on the component, while
 * ammunition is limited by the currency in the game data and by the global infinite money setting.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/services/c_game_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/components/weapon/ammo_kind_amount.h"
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "tests/support/flat_world.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using tank_t = c_scene_vehicle_component_water;
using weapon_t = c_scene_vehicle_component_weapon;

// The test definition already brings the cell at the origin, so the loop starts at 1 and adds the
// rest in a row along x. The cell count matters because several of the expected amounts grow with
// it.
std::unique_ptr<component_definition> make_cells(int32_t type, int32_t cells)
{
    auto definition = make_test_definition({{0, 0, 0}}, {}, type);
    for (int32_t i = 1; i < cells; ++i)
    {
        component_voxel_definition* voxel = definition->voxels.emplace_back();
        voxel->position = {i, 0, 0};
        voxel->flags = 1;
    }
    return definition;
}

std::unique_ptr<component_definition> make_tank(int32_t water_type, int32_t cells)
{
    auto definition = make_cells(vehicle_component_type_water, cells);
    definition->water_component_type = water_type;
    return definition;
}

TEST(spawn_contents, tanks_fill_by_type_and_request)
{
    // Eight cells of 1.5625 each at a fill of 0.5 give 8 * 1.5625 * 0.5 = 6.25.
    auto tank_8 = make_tank(8, 8);
    // This type holds a hundred times as much per cell: 2 * 1.5625 * 0.5 * 100 = 156.25.
    auto tank_20 = make_tank(20, 2);
    // One unit per cell whatever is requested: three cells get 3.0 in slot 0, although the case
    // asks for fluid type 1 and a fill of 0.5.
    auto block_9 = make_tank(9, 3);
    auto hull_tank = make_tank(7, 1);
    // A type that the fill passes over, so its pending flag is still set afterwards.
    auto other = make_tank(3, 1);
    struct
    {
        const component_definition* definition;
        uint32_t fluid_type;
        uint8_t pending;
        // The slot of the volume to read back. For fluid types out of range it is 0, which keeps
        // the test's own lookup inside the array.
        uint32_t kind;
        float amount;
        uint8_t pending_after;
    } cases[] = {
        {tank_8.get(), 0, 1, 0, 6.25f, 0},
        {tank_8.get(), 6, 1, 6, 6.25f, 0},
        {tank_8.get(), 1, 1, 1, 0.0f, 0},
        {tank_8.get(), 2, 1, 2, 0.0f, 0},
        // A kind beyond the ten amounts, as a file may hold it: nothing added, no access.
        {tank_8.get(), 12, 1, 0, 0.0f, 0},
        {tank_8.get(), 0xffffffffu, 1, 0, 0.0f, 0},
        {tank_20.get(), 0, 1, 0, 2.0f * 1.5625f * 0.5f * 100.0f, 0},
        {block_9.get(), 1, 1, 0, 3.0f, 0},
        {tank_8.get(), 0, 0, 0, 0.0f, 0},
        {other.get(), 0, 1, 0, 0.0f, 1},
    };
    for (const auto& c : cases)
    {
        c_scene_vehicle_body body;
        auto* tank = place_test_component<tank_t>(body, *c.definition, {0, 0, 0});
        ASSERT_NE(tank, nullptr);
        tank->fluid_type = c.fluid_type;
        tank->fluid_fill = 0.5f;
        tank->spawner_pending = c.pending;
        body.fill_initial_contents();
        EXPECT_FLOAT_EQ(tank->contained_volume.vol[c.kind], c.amount) << c.fluid_type;
        // The total must match the single slot, which shows that nothing went into another one.
        EXPECT_FLOAT_EQ(tank->contained_volume.vol_total, c.amount) << c.fluid_type;
        EXPECT_EQ(tank->spawner_pending, c.pending_after) << c.fluid_type;
    }
    {
        // A compartment tank fills the share of its free room.
        c_scene_vehicle_body body;
        auto* tank = place_test_component<tank_t>(body, *hull_tank, {0, 0, 0});
        c_vehicle_compartment compartment;
        compartment.surfaces.volume = 10.0f;
        compartment.contents.vol[0] = 2.0f;
        compartment.contents.vol_total = 2.0f;
        tank->compartment = &compartment;
        tank->fluid_type = 0;
        tank->fluid_fill = 0.5f;
        body.fill_initial_contents();
        // The free room is 10 - 2 = 8. Half of it, 4, joins the 2 already there, making 6, and the
        // fill level becomes 6 / 10 = 0.6.
        EXPECT_FLOAT_EQ(compartment.contents.vol[0], 6.0f);
        EXPECT_FLOAT_EQ(compartment.contents.vol_total, 6.0f);
        EXPECT_FLOAT_EQ(compartment.fill, 0.6f);
        EXPECT_EQ(tank->spawner_pending, 0);
        // The compartment is declared after the body and so is destroyed before it; the tank must
        // not keep a pointer to it while the body is torn down.
        tank->compartment = nullptr;
    }
}

TEST(spawn_contents, boilers_fill_water_and_their_second_store)
{
    auto boiler = make_cells(vehicle_component_type_steam, 2);
    auto condenser = make_cells(vehicle_component_type_steam, 3);
    condenser->steam_component_type = 1;
    c_scene_vehicle_body body;
    auto* b = place_test_component<c_scene_vehicle_component_steam>(body, *boiler, {0, 0, 0});
    auto* c = place_test_component<c_scene_vehicle_component_steam>(body, *condenser, {0, 0, 2});
    b->fluid_fill = 0.5f;
    body.fill_initial_contents();
    EXPECT_FLOAT_EQ(b->primary.vol[0], 0.1f);
    EXPECT_FLOAT_EQ(b->primary.vol_total, 0.1f);
    // The second store gets one unit per cell, 2 here and 3 in the condenser. The fill of 0.5 does
    // not scale it.
    EXPECT_FLOAT_EQ(b->secondary.vol[0], 2.0f);
    EXPECT_FLOAT_EQ(c->primary.vol_total, 0.0f);
    EXPECT_FLOAT_EQ(c->secondary.vol_total, 3.0f);
    // The cleared flag is what makes the second call below do nothing.
    EXPECT_FALSE(b->fluid_spawner_pending);
    // Filled once: a second call adds nothing.
    body.fill_initial_contents();
    EXPECT_FLOAT_EQ(c->secondary.vol_total, 3.0f);
}

// Sets the global infinite money flag for one scope and puts the old value back in the destructor,
// so a test that returns early on a failed assertion cannot pass its setting on to the next one.
struct infinite_money_scope
{
    explicit infinite_money_scope(bool on) : kept(game_settings_get_game_mode_settings().infinite_money)
    {
        game_settings_get_game_mode_settings().infinite_money = on;
    }
    ~infinite_money_scope() { game_settings_get_game_mode_settings().infinite_money = kept; }
    bool kept;
};

std::unique_ptr<component_definition> make_gun(int32_t weapon_type, uint32_t capacity, int32_t weapon_class = 1)
{
    auto definition = make_cells(vehicle_component_type_weapon, 1);
    definition->weapon_type = weapon_type;
    definition->weapon_ammo_capacity = capacity;
    definition->weapon_class = weapon_class;
    return definition;
}

TEST(spawn_contents, ammunition_is_paid_for_and_never_adds_money)
{
    // The cases imply a price of 50 a round: 1000 buys 20 of the 40 rounds, and 130 buys 2 with 30
    // left over. A balance of zero or below buys nothing and stays as it was. Without payment, or
    // with infinite money, the gun is filled to its capacity for free.
    auto belt_feed = make_gun(6, 40);
    struct
    {
        int32_t currency;
        bool pay;
        bool infinite;
        uint32_t loaded;
        int32_t currency_after;
    } cases[] = {
        {1000, true, false, 20, 0},   {1000, false, false, 40, 1000}, {1000, true, true, 40, 1000},
        {130, true, false, 2, 30},    {-100, true, false, 0, -100},   {0, true, false, 0, 0},
    };
    // Declared outside the loop because the guns keep its address, as the last check shows, so it
    // has to outlive every body.
    uint32_t tick_values[8] = {};
    for (const auto& c : cases)
    {
        infinite_money_scope money(c.infinite);
        c_scene_vehicle_body body;
        auto* gun = place_test_component<weapon_t>(body, *belt_feed, {0, 0, 0});
        c_game_data game;
        game.currency = c.currency;
        body.load_initial_ammunition(tick_values, game, true, c.pay);
        EXPECT_EQ(gun->ammo_loaded, c.loaded) << c.currency << " " << c.pay;
        EXPECT_EQ(game.currency, c.currency_after) << c.currency << " " << c.pay;
        EXPECT_EQ(gun->shot_counters, tick_values);
    }
}

TEST(spawn_contents, magazines_and_single_rounds)
{
    infinite_money_scope money(false);
    auto magazine = make_gun(5, 40);
    auto launcher = make_gun(3, 1, 4);
    {
        // Ammunition type 8 fills half the capacity; each round costs its amount.
        c_scene_vehicle_body body;
        auto* gun = place_test_component<weapon_t>(body, *magazine, {0, 0, 0});
        gun->property_ammo_type = 8;
        gun->property_ammo_damage = 1;
        c_game_data game;
        game.currency = 50;
        body.load_initial_ammunition(nullptr, game, true, true);
        // Half the capacity would be 20 rounds for 80, but 50 pays for only 12 at 4 each, which
        // leaves 2.
        const int32_t price = ammo_kind_get_amount(8, 1);
        EXPECT_EQ(price, 4);
        // The rounds land in the storage slot chosen by property_ammo_damage, here 1.
        EXPECT_EQ(gun->ammo_storage[1], 12u);
        EXPECT_EQ(game.currency, 50 - 12 * price);
    }
    {
        // A damage slot beyond the weapon's, as a file may hold it: nothing loaded or paid.
        for (int32_t damage : {7, -3, 1000000})
        {
            c_scene_vehicle_body body;
            auto* gun = place_test_component<weapon_t>(body, *magazine, {0, 0, 0});
            gun->property_ammo_damage = damage;
            c_game_data game;
            game.currency = 500;
            body.load_initial_ammunition(nullptr, game, true, true);
            EXPECT_EQ(game.currency, 500);
            // Every slot is checked, so a bad index that was clamped or wrapped into the valid
            // range would be noticed too.
            for (uint32_t rounds : gun->ammo_storage)
                EXPECT_EQ(rounds, 0u);
        }
    }
    {
        c_scene_vehicle_body body;
        auto* gun = place_test_component<weapon_t>(body, *launcher, {0, 0, 0});
        gun->ammo_type = 12;
        // A new loader is set to stock nothing.
        gun->property_ammo_damage = 0;
        c_game_data game;
        game.currency = 120;
        body.load_initial_ammunition(nullptr, game, true, true);
        // The single round is loaded even though the stock setting is 0, and it costs 50: 120
        // becomes 70.
        EXPECT_EQ(gun->ammo_loaded, 1u);
        EXPECT_EQ(game.currency, 70);
        game.currency = 10;
        // Emptied again so that the second call has a round to load. With 10 left it cannot pay
        // the 50, so nothing is loaded and the money stays.
        gun->ammo_loaded = 0;
        body.load_initial_ammunition(nullptr, game, true, true);
        EXPECT_EQ(gun->ammo_loaded, 0u);
        EXPECT_EQ(game.currency, 10);
    }
}

TEST(spawn_contents, entry_temperature_of_water_or_air)
{
    auto tank = make_tank(8, 1);
    auto boiler = make_cells(vehicle_component_type_steam, 1);
    auto engine_part = make_cells(vehicle_component_type_modular_engine, 1);
    auto reactor = make_cells(vehicle_component_type_nuclear, 1);
    auto engine = make_cells(vehicle_component_type_engine, 1);
    flat_world world;
    // Differs from both the 20 of the disabled case and the water's value near 1, so each result
    // shows which source was used.
    world.weather.air_temperature = 25.0f;
    // Flat sea at 0 and a calm noise field: the water formula gives 1 + depth × 3 × 0.5 / 1000.
    struct
    {
        // World height of the body. At -30 the water gives 1 + 30 * 3 * 0.5 / 1000 = 1.045; at 10
        // the body is above the sea and takes the air's 25. With the feature disabled the result
        // is 20 even under water.
        float height;
        bool enabled;
        float expected;
    } cases[] = {{-30.0f, true, 1.0f + 0.045f}, {10.0f, true, 25.0f}, {-30.0f, false, 20.0f}};
    for (const auto& c : cases)
    {
        c_scene_vehicle_body body;
        // The height is split between the two transforms, height + 5 here and -5 in the vehicle's,
        // so the expected value comes out only if both are combined. For -30 the body's own part
        // is -25.
        body.local_transform.m[13] = c.height + 5.0f;
        auto* t = place_test_component<tank_t>(body, *tank, {0, 0, 0});
        auto* b = place_test_component<c_scene_vehicle_component_steam>(body, *boiler, {1, 0, 0});
        auto* e = place_test_component<c_scene_vehicle_component_modular_engine>(body, *engine_part, {2, 0, 0});
        auto* r = place_test_component<c_scene_vehicle_component_nuclear>(body, *reactor, {3, 0, 0});
        auto* motor = place_test_component<c_scene_vehicle_component_engine>(body, *engine, {4, 0, 0});
        c_vehicle_compartment compartment;
        // For the reactor it is the contents of its compartment that take the temperature, so it
        // needs one to be attached.
        r->compartment = &compartment;
        mm_mat4_f64 vehicle;
        vehicle.m[13] = -5.0;
        body.set_entry_temperatures(world.ocean, world.weather, vehicle, c.enabled);
        EXPECT_NEAR(t->contained_volume.temp, c.expected, 1e-4) << c.height;
        EXPECT_NEAR(t->contained_volume_secondary.temp, c.expected, 1e-4);
        EXPECT_NEAR(b->primary.temp, c.expected, 1e-4);
        EXPECT_NEAR(b->secondary.temp, c.expected, 1e-4);
        EXPECT_NEAR(e->temperature, c.expected, 1e-4);
        EXPECT_NEAR(motor->coolant.temp, c.expected, 1e-4);
        EXPECT_NEAR(compartment.contents.temp, c.expected, 1e-4);
        // Detached before the local compartment goes out of scope, ahead of the body.
        r->compartment = nullptr;
    }
}

} // namespace
