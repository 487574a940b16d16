/*
 * Activates live cells and updates their fuel points, then checks the spawn records, vehicle
 * links, fuel trades and animals that result. The first fixture builds a cell with one static edit
 * area; records parked by hand stand for vehicles from earlier, and activation links one, spawns
 * one or marks some for removal. Fuel points trade with the vehicle they are linked to and report
 * each trade as an event, which the tests read from a single peer's list. The second fixture needs
 * only an object store and repeats the activation with a fixed random seed.
 */
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "game/services/c_game_data.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include "support/scoped_env.h"
#include "support/spawned_vehicle_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{

// A live cell (3, -2) whose tile holds one static edit area, placed in a real physics scene
// beside a container of vehicles built from the generated definitions. The area's vehicle
// file lies in a data folder of its own; the records' copies go to a user folder.
class tile_activation_extras : public spawned_vehicle_test
{
protected:
    // Cells are 1000 m apart, so this one lies at x = 3000, z = -2000. Coordinates that differ in
    // size and sign make swapped axes or a lost sign show up in the positions checked below.
    static constexpr int32_t extras_cell_x = 3;
    static constexpr int32_t extras_cell_z = -2;

    test_temp_folder user;
    // Declared after the folder whose path it uses, and so destroyed before it: the variable is
    // put back while the folder object still exists.
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path()};
    test_temp_folder debris;
    c_vehicle_spawn_list spawns;
    c_server_to_client_event_list events;
    c_network_message_sink messages;
    c_game_data game;
    tile_cell_world live;
    c_pseudo_data_tile cell{extras_cell_x, extras_cell_z};
    // Borrowed from the tile's definition, which the cell owns; null until SetUp has run.
    c_scene_object_edit_grid* area = nullptr;

    void SetUp() override
    {
        // Comes first because the lines below use the scene, the file system and the container
        // that the base fixture provides.
        spawned_vehicle_test::SetUp();
        load_definitions({"fluid_tank_small", "fluid_tank_medium"});
        cell.tile = std::make_unique<c_world_tile>(extras_cell_x, extras_cell_z);
        // The position is relative to the tile: in the world the area stands at (3010, 2, -1980).
        area = cell.tile->definition.add_edit_area({10.0, 2.0, 20.0});
        area->id = mm_string("dock");
        area->set_size(8.0f, 4.0f, 12.0f);
        area->is_static = true;
        area->default_vehicle = mm_string("harbour/tanker");
        // The area's name, size and vehicle are filled in before this call, which places the
        // definition in the physics scene at the cell's coordinates.
        cell.tile->definition.instantiate(&resources, &scene, nullptr, nullptr, nullptr, &file_system, extras_cell_x,
                                          extras_cell_z);
        // These are plain pointers to members of the fixture, which therefore has to outlive each
        // activation and update.
        live.physics = &scene;
        live.files = &file_system;
        live.vehicle_spawns = &spawns;
        live.vehicles = &container;
        live.messages = &messages;
        live.game_data = &game;
        // With a single peer, each trade shows up as one event, so the tests can count trades by
        // the length of this list.
        messages.peers.push_back({&events, 0, true});
    }

    // The tanker the area asks for, written under "rom/data/debris/" of the debris folder.
    void write_tanker()
    {
        // The tanker is put together in memory and saved from there, so that the file always
        // matches the generated definitions.
        c_scene_vehicle_group source;
        place(*source.add_body(1), "fluid_tank_small", {0, 0, 0});
        const mm_byte_buffer bytes = file_bytes(source);
        // The folders have to exist first, as an output stream does not create them. The stream is
        // a temporary that closes at the end of its statement, so the file is complete before an
        // activation reads it.
        std::filesystem::create_directories(debris.file("rom/data/debris/harbour"));
        std::ofstream(debris.file("rom/data/debris/harbour/tanker.xml"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data), std::streamsize(bytes.size));
    }

    // The activation's steps, with the game's data read from the debris folder.
    void activate()
    {
        // The variable points at the debris folder for this one call and is put back on return, so
        // the fixture's other reads of game data are not redirected.
        test_scoped_env data_env("TIDEHOLLOW_DATA", debris.path());
        cell.apply_activation_extras(live);
    }

    // A record as the area's own vehicle would leave it, at `offset` from the area.
    c_vehicle_spawn_record* parked(const char* grid_id, const mm_vec3_f64& offset, bool is_static = true)
    {
        // A copy of the area's transform. The reference below points into that copy, so adding the
        // offset moves the record and leaves the area where it is.
        mm_mat4_f64 at = area->transform;
        mm_vec3_f64& t = math_mat4_f64_translation(at);
        t = {t.x + offset.x, t.y + offset.y, t.z + offset.z};
        c_vehicle_spawn_record* record = spawns.add(at);
        record->edit_grid_id = mm_string(grid_id);
        // The record notes its place twice, in its transform and here. Some tests later change
        // just one of the two to show which one a rule reads.
        record->edit_grid_position = t;
        record->is_static = is_static;
        return record;
    }

    const c_server_to_client_event_purchase_fuel_from_vehicle* fuel_event(uint32_t index) const
    {
        // The kind is checked before the static cast, so a wrong index or another type of event
        // gives null instead of a misread object.
        if (index >= events.events.size() || events.events.get(index)->kind != 51)
            return nullptr;
        return static_cast<const c_server_to_client_event_purchase_fuel_from_vehicle*>(events.events.get(index));
    }
};

} // namespace

TEST_F(tile_activation_extras, the_area_keeps_its_first_vehicle_and_marks_the_other_static_ones)
{
    // The order of adding matters: of the static records that belong to the area, the earliest is
    // kept and the later ones are marked.
    c_vehicle_spawn_record* first = parked("dock", {});
    // Made for the area by another name, but standing at the centre of its box.
    c_vehicle_spawn_record* at_centre = parked("", {});
    c_vehicle_spawn_record* loose = parked("dock", {40.0, 0.0, 0.0}, false);
    // Belongs to the area by name alone: at 30 m it lies well outside the box, which reaches 6 m
    // from its centre along z.
    c_vehicle_spawn_record* second = parked("dock", {0.0, 0.0, 30.0});
    activate();

    EXPECT_EQ(area->spawned_static_vehicle_id, first->id);
    EXPECT_FALSE(first->despawn_pending);
    EXPECT_TRUE(at_centre->despawn_pending);
    EXPECT_FALSE(loose->despawn_pending) << "only static records are sent away";
    EXPECT_TRUE(second->despawn_pending);
    // Marking a record only sets its flag. The marked ones are still in the list, so the count
    // stays at four.
    EXPECT_EQ(spawns.records.size(), 4u) << "nothing new spawned";

    // A second activation of the same tile keeps the link and spawns nothing.
    area->spawned_static_vehicle_id = 0;
    activate();
    EXPECT_EQ(area->spawned_static_vehicle_id, first->id);
    EXPECT_EQ(spawns.records.size(), 4u);
}

TEST_F(tile_activation_extras, a_vehicle_driven_500_m_away_no_longer_counts_and_a_new_one_spawns)
{
    write_tanker();
    c_vehicle_spawn_record* driven = parked("dock", {});
    // Only the noted grid position moves, to exactly 500 m from the cell's own position; the
    // transform still stands in the area. The record no longer counts, so the rule reads the grid
    // position and 500 m is already too far.
    driven->edit_grid_position = {extras_cell_x * 1000.0 + 500.0, 0.0, extras_cell_z * 1000.0};
    area->is_invisible_vehicle = true;
    activate();

    // The vehicle driven away is left alone: it loses its place in the area but is not sent away.
    EXPECT_FALSE(driven->despawn_pending);
    ASSERT_EQ(spawns.records.size(), 2u);
    const c_vehicle_spawn_record& spawned = *spawns.records.get(1);
    EXPECT_FALSE(spawned.despawn_pending);
    EXPECT_EQ(area->spawned_static_vehicle_id, spawned.id);
    EXPECT_STREQ(spawned.edit_grid_id.c_str(), "dock");
    // 3000 + 10 and -2000 + 20: the new record notes the area's place in the world, not its place
    // within the tile.
    EXPECT_EQ(spawned.edit_grid_position.x, extras_cell_x * 1000.0 + 10.0);
    EXPECT_EQ(spawned.edit_grid_position.z, extras_cell_z * 1000.0 + 20.0);
    EXPECT_EQ(math_mat4_f64_translation(spawned.transform).y, 2.0);
    EXPECT_TRUE(spawned.is_static);
    // Follows from the invisible flag set on the area before the activation.
    EXPECT_FALSE(spawned.is_render_vehicle);
    EXPECT_FALSE(spawned.on_map);
    EXPECT_FALSE(spawned.player_created);
    EXPECT_FALSE(spawned.is_editable);
    EXPECT_FALSE(spawned.is_invulnerable);
    // The spawned vehicle gets a file of its own in the user folder, named by the record's id, so
    // later changes to it do not touch the debris file it came from.
    const std::string copy = std::string(vehicle_save_file_path(spawned.id).c_str()) + ".bin";
    EXPECT_TRUE(std::filesystem::exists(user.file(copy))) << copy;
}

// A name that leaves "data/debris/" spawns nothing; a missing file gives a record that is sent
// away at once, and the area tries again next time.
TEST_F(tile_activation_extras, a_vehicle_file_outside_the_debris_folder_or_missing_spawns_nothing)
{
    // The tanker is written so that the first name below would lead to a real file. The refusal
    // then has to come from the form of the name, not from a failed read.
    write_tanker();
    struct activation_case
    {
        const char* name;
        uint32_t records;
    };
    for (const activation_case& c : {activation_case{"../debris/harbour/tanker", 0u}, activation_case{"/etc/passwd", 0u},
                                     activation_case{"harbour/missing", 1u}})
    {
        SCOPED_TRACE(c.name);
        // The cases share one cell and one area, so the records and the link are cleared before
        // each.
        spawns.records.clear();
        area->default_vehicle = mm_string(c.name);
        area->spawned_static_vehicle_id = 0;
        activate();
        // Zero means no link, which is what lets the area try again at the next activation.
        EXPECT_EQ(area->spawned_static_vehicle_id, 0u);
        ASSERT_EQ(spawns.records.size(), c.records);
        if (c.records != 0)
        {
            EXPECT_TRUE(spawns.records.get(0)->despawn_pending);
        }
    }
}

TEST_F(tile_activation_extras, a_fuel_point_links_the_nearest_static_vehicle_within_100_m)
{
    // Takes the area out of play, so that it neither spawns a vehicle nor marks the records placed
    // around the pump.
    area->is_static = false;
    const mm_vec3_f64 pump = {extras_cell_x * 1000.0 + 200.0, 0.0, extras_cell_z * 1000.0};
    tile_fuel_point& point = *cell.fuel_points.emplace_back();
    point.position = pump;
    const auto near_pump = [&](double dx, double dz, bool is_static) {
        c_vehicle_spawn_record* record = parked("", {});
        // Overwrites the transform only; the noted grid position stays at the area. The links
        // below follow the distance to the pump, so they are found from the transform.
        math_mat4_f64_translation(record->transform) = {pump.x + dx, 50.0, pump.z + dz};
        record->is_static = is_static;
        return record;
    };
    near_pump(60.0, 0.0, true);
    // Ties at 30 m with the record added two lines later and wins by coming first. The one at 10 m
    // is closer but not static, so it is passed over.
    const c_vehicle_spawn_record* nearest = near_pump(0.0, -30.0, true);
    near_pump(10.0, 0.0, false);
    near_pump(-30.0, 0.0, true);
    near_pump(100.0, 0.0, true);
    activate();
    EXPECT_EQ(point.linked_id, nearest->id) << "the first of equals, static only, height ignored";

    // A link whose vehicle still exists stays; one whose vehicle is gone finds the next.
    const c_vehicle_spawn_record* closer = near_pump(0.0, 5.0, true);
    // The new vehicle is only 5 m away, yet the link stays: distance counts only when a link is
    // made, not while its vehicle exists.
    activate();
    EXPECT_EQ(point.linked_id, nearest->id);
    // Stepping the index back after a removal makes the loop look at the same slot again. At index
    // 0 the unsigned value wraps and the loop's increment brings it back to 0.
    for (uint32_t i = 0; i < spawns.records.size(); ++i)
        if (spawns.records.get(i) == nearest)
            spawns.records.remove_at(i--);
    activate();
    EXPECT_EQ(point.linked_id, closer->id);
}

// One tanker with a small and a medium tank; a selling and a buying diesel point trade with
// the medium one, the largest.
TEST_F(tile_activation_extras, a_selling_station_needs_money_while_a_buying_one_still_trades)
{
    c_scene_vehicle_group* tanker = spawn(7, {3200.0, 5.0, -2000.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& b) {
        // The order of placing sets the tank numbers: the small tank is 0 and the medium one 1,
        // which is the index the events must carry.
        place(b, "fluid_tank_small", {0, 0, 0});
        place(b, "fluid_tank_medium", {4, 0, 0});
    });
    ASSERT_NE(tanker, nullptr);
    auto* medium = block_at<c_scene_vehicle_component_water>(*tanker, {4, 0, 0});
    ASSERT_NE(medium, nullptr);
    ASSERT_GT(medium->get_tank_capacity(), 1.0f);
    // Writing a volume directly leaves the stored total behind, so the total is brought up to date
    // right after.
    medium->contained_volume.vol[1] = 1.0f;
    medium->contained_volume.update_total();

    tile_fuel_point& sells = *cell.fuel_points.emplace_back();
    sells.linked_id = 7;
    sells.position = {3201.0, 0.0, -2000.0};
    tile_fuel_point& buys = *cell.fuel_points.emplace_back();
    buys.linked_id = 7;
    buys.fluid_is_sell = true;
    buys.rate = 2.0f;
    buys.position = {3202.0, 0.0, -2000.0};

    game.currency = 0;
    cell.update_fuel_points(live);
    ASSERT_EQ(events.events.size(), 1u) << "no money: only the buying point trades";
    const auto* bought = fuel_event(0);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->vehicle_id, 7u);
    EXPECT_EQ(bought->body_index, 0u);
    EXPECT_EQ(bought->tank_index, 1u);
    // The amount is a tenth of the litres, so 2 litres become 0.2. It is negative because fuel
    // leaves the vehicle, and the price is negative because the money goes to the player.
    EXPECT_FLOAT_EQ(bought->amount, -0.2f);
    EXPECT_EQ(bought->price, -4) << "2 litres at 2 a litre, paid to the player";
    EXPECT_EQ(bought->fluid_type, 1u);
    // The position is that of the buying point, which shows which of the two points sent the
    // event.
    EXPECT_EQ(bought->position.x, 3202.0);

    events.events.clear();
    game.currency = 100;
    cell.update_fuel_points(live);
    // With money both points trade, in the order they were added, so event 0 is the sale to the
    // vehicle.
    ASSERT_EQ(events.events.size(), 2u);
    const auto* sold = fuel_event(0);
    ASSERT_NE(sold, nullptr);
    EXPECT_FLOAT_EQ(sold->amount, 0.1f);
    EXPECT_EQ(sold->price, 1);
    EXPECT_EQ(sold->tank_index, 1u);

    // Free fuel costs nothing; a tank without the point's fluid sells none of it.
    events.events.clear();
    game_settings_get_game_mode_settings().infinite_fuel = true;
    // The medium tank holds only fluid 1, so a point buying fluid 2 finds nothing to take and
    // sends no event. The one event left is the free sale.
    buys.fluid_type = 2;
    cell.update_fuel_points(live);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(fuel_event(0)->price, 0);
    EXPECT_FLOAT_EQ(fuel_event(0)->amount, 0.1f);
}

// Below a coin a tick, the price is carried until it makes one: nothing is given away.
TEST_F(tile_activation_extras, small_prices_add_up_to_whole_coins)
{
    c_scene_vehicle_group* tanker = spawn(7, {3200.0, 5.0, -2000.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& b) {
        place(b, "fluid_tank_medium", {0, 0, 0});
    });
    ASSERT_NE(tanker, nullptr);
    tile_fuel_point& jet = *cell.fuel_points.emplace_back();
    jet.linked_id = 7;
    jet.fluid_type = 2;
    jet.rate = 0.25f;
    game.currency = 100;
    int32_t paid = 0;
    for (int32_t tick = 0; tick < 20; ++tick)
        cell.update_fuel_points(live);
    // An event goes out on every tick, also on those whose price is still zero, so the fuel flows
    // evenly while the coins come in steps.
    ASSERT_EQ(events.events.size(), 20u);
    for (uint32_t i = 0; i < events.events.size(); ++i)
        paid += fuel_event(i)->price;
    // 20 ticks of 0.25 litres at 0.25 a litre: 1.25, one coin paid and a quarter owed.
    EXPECT_EQ(paid, 1);
    // Each tick costs 0.0625, so the sixteenth completes a coin. The last four ticks leave 4 ×
    // 0.0625 = 0.25 owed on the point.
    EXPECT_NEAR(jet.unpaid, 0.25f, 1e-4f);
}

namespace
{

// Animals of one cell, activated again and again with the process generator seeded.
class tile_activation_animals : public testing::Test
{
protected:
    scoped_game_settings kept_settings;
    dynamic_object_store objects;
    tile_cell_world live;

    // Sharks and the megalodon start switched off, so each test turns on just the one it is about
    // and can tell where its animals came from.
    tile_activation_animals()
    {
        live.objects = &objects;
        game_settings_get_difficulty_settings().sharks = false;
        game_settings_get_difficulty_settings().megalodon = false;
    }

    // `times` activations of a cell whose sea floor lies at `floor` under its centre.
    void activate(int32_t x, int32_t z, bool island, float floor, int32_t times)
    {
        c_pseudo_data_tile cell(x, z);
        cell.is_island = island;
        cell.tile = std::make_unique<c_world_tile>(x, z);
        // Element 13 is the height in the transform's translation, so this sets the depth that the
        // activation reads.
        cell.tile->terrain[3].transform.m[13] = double(floor);
        // Seeding on every call makes each batch draw the same numbers on each run. The objects,
        // however, pile up in the fixture's store from one call to the next.
        mm_srand(20261214u);
        for (int32_t i = 0; i < times; ++i)
            cell.apply_activation_extras(live);
    }
};

} // namespace

TEST_F(tile_activation_animals, with_both_settings_off_only_whales_come_north_of_row_64_off_islands)
{
    // The two batches that must stay empty share one check: row 64 itself is not far enough north,
    // and row 90 is, but on an island.
    activate(5, 64, false, -400.0f, 200);
    activate(5, 90, true, -400.0f, 200);
    EXPECT_EQ(objects.records.size(), 0u);

    activate(5, 65, false, -400.0f, 200);
    ASSERT_GT(objects.records.size(), 0u);
    for (const dynamic_object_data* animal : objects.records)
    {
        EXPECT_EQ(animal->type, dynamic_object_type_animal);
        EXPECT_EQ(animal->animal_type, 1);
        const mm_vec3_f64& at = math_mat4_f64_translation(animal->transform);
        EXPECT_EQ(at.y, -50.0);
        // The cell is centred on (5000, 65000), and an animal may appear up to 500 m from there
        // along each axis.
        EXPECT_GE(at.x, 4500.0);
        EXPECT_LE(at.x, 5500.0);
        EXPECT_GE(at.z, 64500.0);
        EXPECT_LE(at.z, 65500.0);
        EXPECT_GE(animal->animal_scale, 0.5f);
        EXPECT_LE(animal->animal_scale, 2.0f);
        // Health grows with size: a scale of 0.5 gives 2500 and a scale of 2 gives 10000.
        EXPECT_FLOAT_EQ(animal->pseudo_health, animal->animal_scale * 5000.0f);
        EXPECT_EQ(animal->pseudo_max_health, animal->pseudo_health);
    }
    // Every animal created is also entered among the parked records, so the two lists must be
    // equally long.
    EXPECT_EQ(objects.parked_records.size(), objects.records.size());
}

TEST_F(tile_activation_animals, the_megalodon_setting_brings_a_kraken_to_a_deep_island_cell)
{
    game_settings_get_difficulty_settings().megalodon = true;
    // The same 2000 activations run at both depths, so the empty result here is due to the
    // shallower floor and not to too few tries.
    activate(2, 3, true, -140.0f, 2000);
    EXPECT_EQ(objects.records.size(), 0u) << "too shallow";

    activate(2, 3, true, -200.0f, 2000);
    ASSERT_GT(objects.records.size(), 0u);
    for (const dynamic_object_data* kraken : objects.records)
    {
        EXPECT_EQ(kraken->animal_type, 4);
        EXPECT_EQ(kraken->animal_scale, 1.0f);
        EXPECT_EQ(kraken->pseudo_health, 40000.0f);
        EXPECT_EQ(math_mat4_f64_translation(kraken->transform).y, -100.0);
    }

    // Off the islands the megalodon joins it: a shark of scale 11 at 50 m.
    objects.destroy_all();
    // At this depth no kraken appears, so the store can be expected to hold megalodons alone.
    activate(2, 3, false, -140.0f, 5000);
    ASSERT_GT(objects.records.size(), 0u);
    for (const dynamic_object_data* megalodon : objects.records)
    {
        EXPECT_EQ(megalodon->animal_type, 0);
        EXPECT_EQ(megalodon->animal_scale, 11.0f);
        // 11 × 2500. They share the animal type of ordinary sharks, which have 500 for each unit
        // of scale, so scale and health tell the two apart.
        EXPECT_EQ(megalodon->pseudo_health, 27500.0f);
        EXPECT_EQ(math_mat4_f64_translation(megalodon->transform).y, -50.0);
    }
}

TEST_F(tile_activation_animals, sharks_come_in_groups_of_one_to_four_at_10_m)
{
    // The megalodon setting stays off, and row 0 is too far south for whales, so the animals in
    // this cell can only be ordinary sharks.
    game_settings_get_difficulty_settings().sharks = true;
    activate(-7, 0, false, -400.0f, 1500);
    ASSERT_GT(objects.records.size(), 0u);
    for (const dynamic_object_data* shark : objects.records)
    {
        EXPECT_EQ(shark->animal_type, 0);
        EXPECT_EQ(math_mat4_f64_translation(shark->transform).y, -10.0);
        EXPECT_FLOAT_EQ(shark->pseudo_health, shark->animal_scale * 500.0f);
    }
}
