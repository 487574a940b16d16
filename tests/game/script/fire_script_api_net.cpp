/*
 * Drives the fire, damage, oil and explosion calls of the server script interface and checks what
 * each leaves in the scene and sends to the players. Each test runs a short Lua chunk through
 * `run`, whose empty result means no script error, then reads the script's globals and the scene's
 * own records. Script globals live on between runs within a test, so a later chunk can use ids
 * that an earlier one stored. The tests also pin the quiet cases, where an unknown id or an
 * unreachable point changes nothing and raises no error.
 */
#include "support/vehicle_group_fixtures.h"
#include "support/world_script_api_rig.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "game/world/scene/scene_tick_players.h"

namespace
{

using fire_script_api = world_script_api_test;

// Adds the cells in a fixed order, so an untouched map gives exactly the same float twice and the
// totals can be compared without tolerance. A NaN written to a cell would make the total NaN,
// which equals nothing, so that comparison would fail too.
float fire_api_oil_total(const c_oil_spill_map& map)
{
    float total = 0.0f;
    for (int32_t z = 0; z < c_oil_spill_map::grid_size; ++z)
        for (int32_t x = 0; x < c_oil_spill_map::grid_size; ++x)
            total += map.cell_amount(x, z);
    return total;
}

} // namespace

TEST_F(fire_script_api, an_explosive_fire_ignores_its_magnitude_and_stays_explosive)
{
    // A fixed seed makes random draws repeat from run to run. The ignition point is still checked
    // only as a range, 0.4 to 0.8, so the test does not hang on the exact draw.
    mm_srand(99);
    ASSERT_EQ(run("m = matrix.translation(10, 0, 20)\n"
                  "bomb, ok = server.spawnFire(m, 2, 0.7, true, true, 0, 5)\n"
                  "camp = server.spawnFire(m, 1, 0.7, false, false, 0, 5)"),
              "");
    EXPECT_EQ(global("ok"), "true");
    // These pointers are read again after the second script, which relies on the records staying
    // at the same address while their flags change.
    const dynamic_object_data* bomb = scene->dynamic_objects.find(uint32_t(number("bomb")));
    const dynamic_object_data* camp = scene->dynamic_objects.find(uint32_t(number("camp")));
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(bomb->type, dynamic_object_type_fire);
    // Both calls pass 0.7, but the explosive fire stores 0 and only the plain one keeps the value.
    EXPECT_EQ(bomb->fire_magnitude, 0.0f);
    EXPECT_TRUE(bomb->is_explosion);
    EXPECT_GE(bomb->explosion_ignition_point, 0.4f);
    EXPECT_LE(bomb->explosion_ignition_point, 0.8f);
    EXPECT_FLOAT_EQ(bomb->explosion_magnitude, 5.0f);
    EXPECT_NE(bomb->spatial_entry, nullptr);
    EXPECT_FLOAT_EQ(camp->fire_magnitude, 0.7f);
    // A plain fire holds exactly 0.5. That lies inside the explosive range too, hence the exact
    // comparison.
    EXPECT_EQ(camp->explosion_ignition_point, 0.5f);
    EXPECT_FALSE(camp->is_fire_lit);

    // Neither fire is in the world: only the record's flags change, and every player hears.
    ASSERT_EQ(run("server.setFireData(bomb, false, false)\n"
                  "server.setFireData(camp, true, true)\n"
                  "lit, found = server.getFireData(camp)\n"
                  "unknown_lit, unknown = server.getFireData(999)"),
              "");
    // The call passed false for the explosive flag, yet it stays set. In the other direction,
    // passing true turns the camp fire explosive and drops its 0.7 to 0.
    EXPECT_TRUE(bomb->is_explosion);
    EXPECT_FALSE(bomb->is_fire_lit);
    EXPECT_TRUE(camp->is_explosion);
    EXPECT_EQ(camp->fire_magnitude, 0.0f);
    // The second result tells whether the id was found, so an unlit fire (false, true) differs
    // from the unknown id 999 (false, false).
    EXPECT_EQ(global("lit") + global("found") + global("unknown_lit") + global("unknown"), "truetruefalsefalse");
    for (const auto& list : received<c_server_to_client_event_set_fire_lit>())
    {
        // Two events per player, in call order: one for each set call, none for the reads.
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0]->object_id, bomb->id);
        EXPECT_FALSE(list[0]->is_lit);
        EXPECT_TRUE(list[1]->is_lit);
    }
}

TEST_F(fire_script_api, damage_is_clamped_sized_and_queued_on_the_body_holding_the_voxel)
{
    test_vehicle_parts parts;
    const component_definition& block = parts.define(0, {{0, 0, 0}});
    c_vehicle_local_container_entry* entry =
        scene->vehicles.create_entry(77, mm_mat4_f64(), mm_string(""), {}, false, 0, false, false, mm_string(""), true,
                                     false);
    // The queued records name this body as index 0, not by the 1 passed here.
    c_scene_vehicle_body* body = entry->group->add_body(1);
    parts.place(*body, block, {8, 0, 0});
    body->center_of_mass = {0.5f, 0.0f, 0.0f};

    // Five calls leave three records: voxel (9, 9, 9) holds no block and vehicle 78 does not
    // exist, so the last two queue nothing.
    ASSERT_EQ(run("server.addDamage(77, 150, 8, 0, 0)\n"
                  "server.addDamage(77, 5, 8, 0, 0)\n"
                  "server.addDamage(77, -3, 8, 0, 0, 1.5)\n"
                  "server.addDamage(77, 5, 9, 9, 9)\n"
                  "server.addDamage(78, 5, 8, 0, 0)"),
              "");
    ASSERT_EQ(scene->contact_damage_records.size(), 3u);
    const vehicle_contact_record& heavy = *scene->contact_damage_records.at(0);
    EXPECT_EQ(heavy.vehicle_id, 77u);
    EXPECT_EQ(heavy.body_index, 0u);
    // The amount is clamped to 0 to 100 and then scaled by 800: 150 becomes 100 and gives 80000, 5
    // gives 4000, and -3 becomes 0.
    EXPECT_FLOAT_EQ(heavy.raw_value, 80000.0f);
    // `damage` carries the size of the hit, not its amount: 4.0 for the clamped 100 and 2.0 for 5,
    // while the third call's explicit 1.5 is kept as given.
    EXPECT_FLOAT_EQ(heavy.damage, 4.0f);
    // Measured from the centre of mass: voxel 8 at 0.25 each is 2.0, less 0.5.
    EXPECT_FLOAT_EQ(heavy.position.x, 1.5f);
    EXPECT_FLOAT_EQ(scene->contact_damage_records.at(1)->damage, 2.0f);
    EXPECT_FLOAT_EQ(scene->contact_damage_records.at(1)->raw_value, 4000.0f);
    EXPECT_FLOAT_EQ(scene->contact_damage_records.at(2)->raw_value, 0.0f);
    EXPECT_FLOAT_EQ(scene->contact_damage_records.at(2)->damage, 1.5f);

    // The world's tick sends the queue to the players.
    scene_tick_fill_players(scene->tick_players, session.host_api);
    // Comes after the player list is filled, since the send goes to the players in it.
    scene->send_contact_outputs();
    const auto lists = received<c_server_to_client_event_add_vehicle_physics_contact>();
    ASSERT_EQ(lists[1].size(), 3u);
    EXPECT_FLOAT_EQ(lists[1][0]->value_b, 80000.0f);
    EXPECT_FLOAT_EQ(lists[1][0]->value_a, 4.0f);
}

TEST_F(fire_script_api, oil_is_set_on_four_cells_read_back_and_never_written_outside_the_map)
{
    // Cells lie 1000 apart with the origin at index 128, so x 3500 is 131.5 and z -1500 is 126.5,
    // midway between four cells that each take a quarter of 4. The second call is too high up to
    // count; had it been applied, cell (131, 126) would hold 9 and `spread` would not be 4.
    ASSERT_EQ(run("server.setOilSpill(matrix.translation(3500, 0, -1500), 4)\n"
                  "server.setOilSpill(matrix.translation(3000, 20000, -2000), 9)\n"
                  "high = server.getOilSpill(matrix.translation(3500, 20000, -1500))\n"
                  "spread = server.getOilSpill(matrix.translation(3500, 0, -1500))"),
              "");
    EXPECT_EQ(number("high"), 0.0);
    EXPECT_FLOAT_EQ(float(number("spread")), 4.0f);
    EXPECT_FLOAT_EQ(scene->oil_spill.cell_amount(132, 127), 1.0f);

    ASSERT_EQ(run("server.setOilSpill(matrix.translation(3000, 0, -2000), 7)\n"
                  "corner = server.getOilSpill(matrix.translation(3000, 0, -2000))"),
              "");
    EXPECT_FLOAT_EQ(float(number("corner")), 7.0f);
    EXPECT_FLOAT_EQ(scene->oil_spill.cell_amount(131, 126), 7.0f);
    // These neighbours held 1.0 from the first spill. A point exactly on a cell gives them a share
    // of 0, and that share is written over the old amount, not added to it.
    EXPECT_EQ(scene->oil_spill.cell_amount(132, 126), 0.0f);
    EXPECT_EQ(scene->oil_spill.cell_amount(131, 127), 0.0f);
    EXPECT_EQ(scene->oil_spill.cell_amount(132, 127), 0.0f);

    ASSERT_EQ(run("server.setOilSpill(matrix.translation(40500, 0, 500), -5)\n"
                  "negative = server.getOilSpill(matrix.translation(40500, 0, 500))"),
              "");
    EXPECT_EQ(number("negative"), 0.0);

    // Points no world reaches change nothing (ASan watches the map's edges).
    const float total = fire_api_oil_total(scene->oil_spill);
    // In Lua 0/0 is NaN, which fails every ordered comparison, and 1e300 fits no integer type, so
    // converting either to a cell index before a range check would be undefined behaviour in C++.
    ASSERT_EQ(run("server.setOilSpill(matrix.translation(0/0, 0, 1e300), 3)\n"
                  "server.setOilSpill(matrix.translation(-1e300, 0, 0/0), 3)\n"
                  "server.setOilSpill(matrix.translation(1e300, 0, -1e300), 3)\n"
                  "far = server.getOilSpill(matrix.translation(1e300, 0, 0/0))"),
              "");
    EXPECT_EQ(fire_api_oil_total(scene->oil_spill), total);
    EXPECT_EQ(number("far"), 0.0);

    ASSERT_EQ(run("deposits = server.getOilDeposits()\ncount = 0\nfor _ in pairs(deposits) do count = count + 1 end"),
              "");
    EXPECT_EQ(global("count"), "0");
}

TEST_F(fire_script_api, an_explosion_is_queued_with_a_one_tick_pulse)
{
    ASSERT_EQ(run("server.spawnExplosion(matrix.translation(1, 2, 3), 0.25)"), "");
    ASSERT_EQ(scene->particles.explosions.size(), 1u);
    const queued_explosion& blast = *scene->particles.explosions.at(0);
    EXPECT_EQ(blast.position.z, 3.0);
    EXPECT_FLOAT_EQ(blast.magnitude, 0.25f);
    EXPECT_FLOAT_EQ(blast.pulse_strength, 1.0f);
    EXPECT_EQ(blast.pulse_duration, 1u);
    // Leaving out the magnitude is a script error returned as text; no default is filled in.
    ASSERT_EQ(run("server.spawnExplosion(matrix.identity())"), " 1: Wrong number of args");
}
