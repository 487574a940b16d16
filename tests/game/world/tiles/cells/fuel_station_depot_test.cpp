#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "game/services/c_game_data.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

// How a player's boat takes fuel at a station: the station keeps the tank of its depot (the
// static vehicle the generator parks at every fuel point) filled, and a hose from the depot's
// hook to a hook on the boat carries the fuel across.

namespace
{

constexpr uint32_t depot_id = 31;
constexpr uint32_t boat_id = 32;
constexpr uint32_t depot_diesel = 1;

class fuel_station_depot : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        first_spawn = true;
        load_definitions({"fluid_tank_small", "rope_hook_composite", "inventory_equipment_hose"});
        ropes.vehicles = &container;
    }
    void TearDown() override
    {
        for (c_vehicle_local_container_entry* entry : container.entries)
            ropes.remove_vehicle_ropes(resources, scene, entry->group->vehicle_id);
        ropes.inactive_ropes.clear();
        scene.apply_queued_events();
        spawned_vehicle_test::TearDown();
    }

    // The generated depot from the game's data, as its edit area spawns it.
    c_scene_vehicle_group* spawn_depot(const mm_vec3_f64& at)
    {
        mm_byte_buffer file;
        EXPECT_FALSE(file_system.read_file(mm_file_path(mm_file_root_rom, mm_string("data/debris/fuel_depot.xml")), file));
        mm_mat4_f64 pose;
        math_mat4_f64_translation(pose) = at;
        return spawn_file(file, depot_id, pose);
    }

    template <class block_t>
    static block_t* only(c_scene_vehicle_group& group, block_t* (c_scene_vehicle_component_base::*as)())
    {
        block_t* found = nullptr;
        for (c_scene_vehicle_body* body : group.bodies)
            for (c_scene_vehicle_component_base* block : body->components)
                if (block_t* b = (block->*as)())
                {
                    EXPECT_EQ(found, nullptr) << "one only";
                    found = b;
                }
        return found;
    }

    c_scene_ocean ocean;
    c_scene_ropes ropes;
};

} // namespace

// The depot holds a tank, the hose that the player takes from its storage block and the hook
// that hose fastens to, whose fluid port shares the tank's contents; the station's fuel goes
// into the depot's tank.
TEST_F(fuel_station_depot, the_depot_holds_a_hose_a_hook_on_its_tank_and_the_tank_the_station_fills)
{
    c_scene_vehicle_group* depot = spawn_depot({0.0, 50.0, 0.0});
    ASSERT_NE(depot, nullptr);
    c_scene_vehicle_component_rope_hook* hook =
        only(*depot, &c_scene_vehicle_component_base::as_rope_hook);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->get_kind(), rope_kind_of_item(16)) << "the hook takes a hose";
    c_scene_vehicle_component_inventory* store = only(*depot, &c_scene_vehicle_component_base::as_inventory);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->contents.item, 16u) << "a hose in its storage block";
    c_scene_vehicle_component_water* tank = nullptr;
    for (c_scene_vehicle_component_base* block : depot->bodies.get(0)->components)
        if (auto* water = dynamic_cast<c_scene_vehicle_component_water*>(block))
            tank = water;
    ASSERT_NE(tank, nullptr);
    tick(1);
    ASSERT_TRUE(hook->fluid.is_connected());
    EXPECT_TRUE(hook->fluid.island == tank->fluid_1.island || hook->fluid.island == tank->fluid_2.island)
        << "the hook shares the tank's contents";

    // A diesel station beside it fills that tank and charges for it.
    c_pseudo_data_tile cell(0, 0);
    tile_fuel_point& point = *cell.fuel_points.emplace_back();
    point.position = {1.0, 0.0, 0.0};
    point.linked_id = depot_id;
    point.fluid_type = depot_diesel;
    c_server_to_client_event_list events;
    c_network_message_sink messages;
    messages.peers.push_back({&events, 0, true});
    c_game_data game;
    game.currency = 100;
    tile_cell_world live;
    live.vehicles = &container;
    live.messages = &messages;
    live.game_data = &game;
    cell.update_fuel_points(live);
    ASSERT_EQ(events.events.size(), 1u);
    ASSERT_EQ(events.events.get(0)->kind, 51u);
    const auto& fill = *static_cast<const c_server_to_client_event_purchase_fuel_from_vehicle*>(events.events.get(0));
    EXPECT_EQ(fill.vehicle_id, depot_id);
    EXPECT_GT(fill.amount, 0.0f);
    EXPECT_EQ(fill.fluid_type, depot_diesel);
}

// A boat of a tank standing on a hose hook, joined to the depot by a hose: the depot's
// diesel flows into the boat's tank.
TEST_F(fuel_station_depot, a_hose_from_the_depot_to_a_boats_hook_fills_the_boats_tank)
{
    c_scene_vehicle_group* depot = spawn_depot({0.0, 50.0, 0.0});
    ASSERT_NE(depot, nullptr);
    c_scene_vehicle_group* boat =
        spawn(boat_id, {6.0, 50.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            place(body, "rope_hook_composite", {0, 0, 0});
            place(body, "fluid_tank_small", {0, 1, 0});
        });
    ASSERT_NE(boat, nullptr);
    // The diesel in all of a vehicle's tanks.
    const auto diesel = [](c_scene_vehicle_group& group) {
        float litres = 0.0f;
        for (c_scene_vehicle_component_base* block : group.bodies.get(0)->components)
            if (auto* tank = dynamic_cast<c_scene_vehicle_component_water*>(block))
                litres += tank->contained_volume.vol[depot_diesel];
        return litres;
    };
    for (c_scene_vehicle_component_base* block : depot->bodies.get(0)->components)
        if (auto* tank = dynamic_cast<c_scene_vehicle_component_water*>(block))
        {
            tank->contained_volume.vol[depot_diesel] = tank->get_tank_capacity() * 0.9f;
            tank->contained_volume.update_total();
        }
    tick(2);
    const float depot_before = diesel(*depot);
    ASSERT_GT(depot_before, 1.0f);
    ASSERT_EQ(diesel(*boat), 0.0f);

    c_scene_vehicle_component_rope_hook* from = only(*depot, &c_scene_vehicle_component_base::as_rope_hook);
    c_scene_vehicle_component_rope_hook* to = only(*boat, &c_scene_vehicle_component_base::as_rope_hook);
    bool too_far = false;
    ASSERT_TRUE(ropes.can_connect_hooks(rope_kind_hose, from, to, 0.0f, too_far));
    ASSERT_NE(ropes.add_vehicle_rope(resources, scene, depot, from, boat, to, rope_kind_hose, 0.0f, true), nullptr);
    tick(120);
    const float taken = diesel(*boat);
    EXPECT_GT(taken, 0.3f) << "litres of diesel in the boat's tank";
    // What left the depot is in the boat's tank or on its way, in the ports' networks.
    EXPECT_GE(depot_before - diesel(*depot), taken);
}
