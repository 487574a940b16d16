/*
 * Runs one table of cases through refund_vehicle: a row names a block, fills it with stores and
 * states the money and stock that must come back. The block stands alone on a freshly spawned
 * vehicle, the stock is emptied and the money set to 1000, so what is read after the call is the
 * refund itself. The same vehicle is then refunded again with infinite_money on, where nothing may
 * come back. The stock lives in the world's tile layout, not in the vehicle, so it outlasts a row
 * and is reset by hand.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/vehicles/workbench_grid.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/scene/c_scene.h"

#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

// What a vehicle taken off a workbench gives back, block kind by block kind: its blocks'
// worth as money, the fuel, coal and uranium it carries to the workbench's stock, and its
// ammunition as money.

namespace
{

constexpr mm_vec3_s32 refund_block_at{0, 0, 0};

// One block on its own vehicle, filled by `fill`, and what taking it back must give.
struct refund_case
{
    // The definition's name places the block, labels a failure and finds the block's value again,
    // so it has to be one that SetUp loads.
    const char* name;
    std::function<void(c_scene_vehicle_component_base&)> fill;
    // Beyond the block's own value.
    int64_t extra_money;
    float diesel;
    float jet_fuel;
    uint32_t coal;
    uint32_t uranium;
    // A row may leave this out and then expects the block's value as money; only the
    // 01_block_static row sets it false, which expects 0 for the block.
    bool block_paid = true;
};

class vehicle_refund : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        load_definitions({"01_block", "01_block_static", "fluid_tank_small", "steam_coal_hopper",
                          "steam_nuclear_fuel_rod", "gun_s", "gun_drum_small", "gun_rocket_launcher"});
        // The test spawns its vehicles at x and z 0, away from this grid. refund_vehicle gets the
        // grid as an argument, and stock() looks in the cell of that same grid.
        math_mat4_f64_translation(grid.transform) = {100.0, 0.0, 100.0};
        grid.size = {10.0f, 5.0f, 10.0f};
    }

    tile_inventory& stock()
    {
        const mm_vec2_s32 cell = workbench_cell(grid);
        return world->tile_layout.workbench_inventories.get_or_create(cell.x, cell.y);
    }

    c_scene_object_edit_grid grid;
};

c_scene_vehicle_component_weapon& refund_weapon(c_scene_vehicle_component_base& block)
{
    c_scene_vehicle_component_weapon* weapon = block.as_dynamic()->as_weapon();
    EXPECT_NE(weapon, nullptr);
    return *weapon;
}

} // namespace

TEST_F(vehicle_refund, each_kind_of_block_gives_back_its_worth_and_its_stores)
{
    game_settings_get_game_mode_settings().infinite_money = false;
    const float not_a_number = std::numeric_limits<float>::quiet_NaN();
    // A fuel rod pays uranium by its cell count times its fuel factor, rounded up: with 4 cells
    // and 0.3 that is 1.2, so 2. Reading the count from the definition keeps the row right if the
    // block's shape changes.
    const uint32_t rod_cells = uint32_t(definition("steam_nuclear_fuel_rod")->voxels.size());
    const refund_case cases[] = {
        {"01_block", [](auto&) {}, 0, 0.0f, 0.0f, 0, 0},
        {"01_block_static", [](auto&) {}, 0, 0.0f, 0.0f, 0, 0, false},
        {"fluid_tank_small",
         [](c_scene_vehicle_component_base& block) {
             fluid_volume& held = block.as_dynamic()->as_water()->contained_volume;
             held.init();
             held.vol[1] = 3.5f; // diesel
             held.vol[2] = 1.25f; // jet fuel
             held.vol[0] = 7.0f; // fresh water stays with the tank
             held.update_total();
         },
         0, 3.5f, 1.25f, 0, 0},
        // What a damaged file holds below zero or not as a number gives nothing.
        {"fluid_tank_small",
         [&](c_scene_vehicle_component_base& block) {
             // A negative amount must not lower the stock, and a NaN must not reach it: a sum with
             // NaN stays NaN and would fail the comparison with 0.
             fluid_volume& held = block.as_dynamic()->as_water()->contained_volume;
             held.init();
             held.vol[1] = -4.0f;
             held.vol[2] = not_a_number;
         },
         0, 0.0f, 0.0f, 0, 0},
        {"steam_coal_hopper",
         [](c_scene_vehicle_component_base& block) {
             coal_network* pool = block.as_dynamic()->as_steam()->coal_island;
             ASSERT_NE(pool, nullptr);
             pool->set_count(0, 12); // coal
             pool->set_count(11, 3); // refined uranium
             pool->set_count(1, 9); // iron ore stays
         },
         0, 0.0f, 0.0f, 12, 3},
        {"steam_nuclear_fuel_rod",
         [](c_scene_vehicle_component_base& block) { block.as_dynamic()->as_nuclear()->fuel_factor = 0.3f; }, 0,
         0.0f, 0.0f, 0, uint32_t(std::ceil(float(rod_cells) * 0.3f))},
        // Heavy rounds are worth 5 each, doubled for a damage type above the first.
        {"gun_s",
         [](c_scene_vehicle_component_base& block) {
             // Traced: 3 loaded rounds at 5 are 15, and damage type 1 is above the first, so 30.
             c_scene_vehicle_component_weapon& gun = refund_weapon(block);
             gun.ammo_type = 9;
             gun.ammo_damage = 1;
             gun.ammo_loaded = 3;
         },
         30, 0.0f, 0.0f, 0, 0},
        {"gun_drum_small",
         [](c_scene_vehicle_component_base& block) {
             // The storage index is the damage type: 4 rounds of type 0 at 2 give 8, 5 rounds of
             // type 2 at 4 give 20, together 28.
             c_scene_vehicle_component_weapon& box = refund_weapon(block);
             box.ammo_type = 8;
             box.ammo_storage[0] = 4; // 2 each
             box.ammo_storage[2] = 5; // 4 each
         },
         28, 0.0f, 0.0f, 0, 0},
        {"gun_rocket_launcher",
         [](c_scene_vehicle_component_base& block) { refund_weapon(block).ammo_loaded = 2; }, 100, 0.0f, 0.0f, 0,
         0},
    };
    uint32_t vehicle_id = 40;
    for (const refund_case& r : cases)
    {
        SCOPED_TRACE(r.name);
        ++vehicle_id;
        c_scene_vehicle_group* vehicle =
            spawn(vehicle_id, {0.0, 20.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
                place(body, r.name, refund_block_at);
            });
        ASSERT_NE(vehicle, nullptr);
        c_scene_vehicle_component_base* block = block_at<c_scene_vehicle_component_base>(*vehicle, refund_block_at);
        ASSERT_NE(block, nullptr);
        r.fill(*block);
        // Emptied for the new row, since the fuel of the row before would otherwise be added to
        // this one's.
        stock() = tile_inventory{};
        world->career.currency = 1000;
        logic->refund_vehicle(*vehicle, grid);
        const int64_t block_value = r.block_paid ? definition(r.name)->value : 0;
        EXPECT_EQ(world->career.currency, 1000 + block_value + r.extra_money);
        EXPECT_FLOAT_EQ(stock().diesel, r.diesel);
        EXPECT_FLOAT_EQ(stock().jet_fuel, r.jet_fuel);
        EXPECT_EQ(stock().coal, r.coal);
        EXPECT_EQ(stock().uranium, r.uranium);

        // Under unlimited money the same vehicle gives nothing back at all.
        game_settings_get_game_mode_settings().infinite_money = true;
        stock() = tile_inventory{};
        // Filled again so that the second refund meets full stores: a zero then comes from the
        // setting and not from a vehicle the first refund had emptied.
        r.fill(*block);
        world->career.currency = 1000;
        logic->refund_vehicle(*vehicle, grid);
        EXPECT_EQ(world->career.currency, 1000);
        EXPECT_EQ(stock().diesel, 0.0f);
        EXPECT_EQ(stock().coal + stock().uranium, 0u);
        // The next row's first half expects payment, so the setting goes back before the loop
        // turns.
        game_settings_get_game_mode_settings().infinite_money = false;
        remove_vehicle(vehicle_id);
    }
}
