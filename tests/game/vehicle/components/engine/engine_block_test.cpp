/*
 * Runs one engine block on a small rig and checks what it does to speed, throttle, fluids, charge,
 * damage, sound and saved records. The fixture builds a definition with the engine's nodes, adds
 * the engine to the rig and enters it. Tests then write ports and inputs directly and call one
 * phase at a time: pre_update for noise, update for the running engine, post_update for ignition
 * requests. No network is balanced here, so flows and pools that the engine would be granted are
 * set by hand before a tick. Game rules are shared settings, so tests that depend on them choose
 * them before the first tick.
 */
#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/generated_sounds_fixture.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// An engine definition with every node the engine binds.
std::unique_ptr<component_definition> engine_definition()
{
    auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_engine);
    // All nodes sit on the one voxel, so set_node_connected(0, 0, 0, ...) tells them apart by type
    // alone.
    add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_number, {0, 0, 0});
    add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_on_off, {0, 0, 0});
    add_test_logic_node(*definition, logic_node_mode_output, logic_node_type_number, {0, 0, 0});
    add_test_logic_node(*definition, logic_node_mode_output, logic_node_type_number, {0, 0, 0});
    add_test_logic_node(*definition, logic_node_mode_output, logic_node_type_torque, {0, 0, 0});
    for (int i = 0; i < 6; ++i)
        add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_fluid, {0, 0, 0});
    add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_electric, {0, 0, 0});
    // The noise test counts on this 1000: at half power and 20 rps it expects 1000 × 0.5 × 20 ÷
    // 10000 = 1.
    definition->engine_max_force = 1000.0f;
    definition->electric_magnitude = 1.0f;
    return definition;
}

// GoogleTest builds a new fixture for each test, so engine state never passes from one test to
// another. Rows inside one test do share the engine, which is why the loops write back the fields
// they depend on.
class engine_block : public testing::Test
{
protected:
    void SetUp() override
    {
        engine = rig.add<c_scene_vehicle_component_engine>(*definition, {0, 0, 0});
        rig.enter();
    }

    // Overheating and vehicle damage are switched together, so a test with damage_rules false can
    // run a hot or damaged engine without the rules changing its damage.
    void set_rules(bool infinite_fuel, bool infinite_batteries, bool damage_rules)
    {
        game_settings_get_game_mode_settings().infinite_fuel = infinite_fuel;
        game_settings_get_game_mode_settings().infinite_batteries = infinite_batteries;
        game_settings_get_game_mode_settings().engine_overheating = damage_rules;
        game_settings_get_difficulty_settings().vehicle_damage = damage_rules;
    }

    // Runs update alone. Tests that need pre_update or post_update call them directly, and port
    // grants stay exactly as the test wrote them.
    void tick() { engine->update(rig.update_args); }

    // Members are destroyed in reverse order, so the settings go last and the definition below
    // outlives the rig, whose engine was made from it.
    scoped_game_settings kept_settings;
    std::unique_ptr<component_definition> definition = engine_definition();
    // The sounds outlive the blocks that hold them.
    generated_sounds_fixture sounds;
    vehicle_block_rig rig;
    // Borrowed from the rig: set in SetUp and not deleted here.
    c_scene_vehicle_component_engine* engine = nullptr;
};

// Combustion adds throttle × factor × (speed + 1) before the loss of 1%. The 6 in the open start
// is 5 + 1, and the 22 in the damaged row is 21 + 1. The factor is 0.1 undamaged and 0.06 at
// damage 1, where a speed of 21 also no longer closes the throttle against a limit of 20.
TEST_F(engine_block, speed_and_throttle_over_one_tick)
{
    struct
    {
        const char* name;
        bool infinite;
        bool on;
        float rps, throttle_input, rps_limit;
        uint32_t damage;
        float throttle, rps_after;
    } rows[] = {
        // At rest every demand is 0, so nothing burns however far the throttle is open.
        {"at rest", false, false, 0.0f, 1.0f, 20.0f, 0, 0.0f, 0.0f},
        // The starter brings the engine to 5 rps; combustion adds throttle × 0.1 × 6.
        {"start, closed", true, true, 0.0f, 0.0f, 20.0f, 0, 0.0f, 5.0f * 0.99f},
        {"start, open", true, true, 0.0f, 1.0f, 20.0f, 0, 1.0f, (5.0f + 0.6f) * 0.99f},
        {"over the limit", true, false, 21.0f, 1.0f, 20.0f, 0, 0.0f, 21.0f * 0.99f},
        {"damaged limit", true, false, 21.0f, 1.0f, 20.0f, 1, 1.0f, (21.0f + 0.06f * 22.0f) * 0.99f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // One flag frees both fuel and charge, so the rows that start or burn need no networks
        // behind the ports.
        set_rules(row.infinite, row.infinite, false);
        engine->rps = row.rps;
        engine->rps_limit = row.rps_limit;
        engine->damage = row.damage;
        engine->throttle_input.value = row.throttle_input;
        engine->on_off_input.value = row.on;
        tick();
        EXPECT_FLOAT_EQ(engine->throttle, row.throttle);
        EXPECT_FLOAT_EQ(engine->rps, row.rps_after);
        // The flag stays set at the end of the tick that already brought the engine up to starting
        // speed.
        EXPECT_EQ(engine->is_starting, row.on ? 1 : 0);
        EXPECT_EQ(engine->startup, 0u);
    }
}

// Each row after the first takes away one grant, and any single missing one is enough to hold the
// throttle at 0.
TEST_F(engine_block, fuel_air_and_exhaust_networks_each_limit_the_throttle)
{
    set_rules(false, false, false);
    struct
    {
        const char* name;
        float fuel_grant, air_grant, exhaust_grant;
        float throttle;
    } rows[] = {
        {"all flowing", 1.0f, 1.0f, -1.0f, 1.0f},
        {"no fuel", 0.0f, 1.0f, -1.0f, 0.0f},
        {"no air", 1.0f, 0.0f, -1.0f, 0.0f},
        {"exhaust blocked", 1.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        fluid_network fuel, air, exhaust_1, exhaust_2;
        // The total is kept apart from the amounts per fluid, so a direct write to vol has to be
        // followed by update_total.
        fuel.volume.vol[1] = 1.0f;
        fuel.volume.update_total();
        air.volume.vol[3] = 1.0f;
        air.volume.update_total();
        fuel.add_slot(&engine->fuel_port);
        air.add_slot(&engine->air_port);
        exhaust_1.add_slot(&engine->exhaust_port_1);
        exhaust_2.add_slot(&engine->exhaust_port_2);
        // The grants a balance would have made: out of the fuel and air networks, into
        // the exhaust networks.
        engine->fuel_port.flow = row.fuel_grant;
        // Signs give the direction: a positive flow leaves the network for the engine, a negative
        // one goes from the engine into the network.
        engine->air_port.flow = row.air_grant;
        engine->exhaust_port_1.flow = row.exhaust_grant;
        engine->exhaust_port_2.flow = row.exhaust_grant;
        engine->rps = 10.0f;
        engine->throttle_input.value = 1.0f;
        tick();
        EXPECT_FLOAT_EQ(engine->throttle, row.throttle);
        // Granted fuel leaves its network even when the throttle ends at 0, as in the rows without
        // air or with blocked exhaust. Exhaust appears only when something burned.
        EXPECT_EQ(fuel.volume.vol[1] < 1.0f, row.fuel_grant > 0.0f);
        EXPECT_EQ(exhaust_1.volume.vol[4] > 0.0f, row.throttle > 0.0f);
        // The networks are locals of this loop body. Without this the ports would still point at
        // them after they are destroyed, in the next row and after the test.
        for (c_vehicle_fluid_slot* port : {&engine->fuel_port, &engine->air_port, &engine->exhaust_port_1,
                                           &engine->exhaust_port_2})
            port->island = nullptr;
    }
}

TEST_F(engine_block, electromagnetic_pulses_cut_the_throttle_in_a_pattern)
{
    set_rules(true, true, false);
    uint32_t cuts = 0;
    std::string cut_at;
    for (uint32_t emp = 1; emp <= 300; ++emp)
    {
        // Pulse, speed and input are written again on each pass, so a tick depends on this emp
        // value and not on what the previous tick left behind.
        engine->electric_port.emp = emp;
        engine->rps = 10.0f;
        engine->throttle_input.value = 1.0f;
        tick();
        if (engine->throttle == 0.0f)
        {
            ++cuts;
            // 130 is sampled because it must not cut: it shows that values over 100 cut in a
            // pattern and not throughout, so it is absent from the expected text.
            if (emp == 101 || emp == 130 || emp == 299 || emp == 300)
                cut_at += std::to_string(emp) + " ";
        }
        if (emp <= 100)
        {
            EXPECT_EQ(engine->throttle, 1.0f) << emp;
        }
    }
    // Of the 200 values above 100, 111 cut the throttle and 89 let it through.
    EXPECT_EQ(cuts, 111u);
    EXPECT_EQ(cut_at, "101 299 300 ");
}

// Both temperatures are held at 116 for 302 ticks. Damage rises on tick 1 and again on tick 301,
// exactly 300 later, and the last tick shows that no further rise follows at once.
TEST_F(engine_block, overheating_damages_at_once_then_every_300_ticks_and_fire_comes_with_damage_2)
{
    set_rules(true, true, true);
    engine->assign_sounds(sounds.bank, sounds.files);
    engine->attach_runtime(&sounds.pool);
    std::vector<uint32_t> raised_on;
    for (uint32_t tick_number = 1; tick_number <= 302; ++tick_number)
    {
        // The coolant would otherwise halve the gap to its own temperature at once.
        engine->temp = 116.0f;
        engine->coolant.temp = 116.0f;
        const uint32_t before = engine->damage;
        tick();
        if (engine->damage != before)
            raised_on.push_back(tick_number);
        if (engine->damage == 1)
        {
            EXPECT_EQ(engine->fire, 0);
        }
    }
    // Fire is checked as 0 on the ticks spent at damage 1, so the 1 found here came with the
    // second rise.
    EXPECT_EQ(raised_on, (std::vector<uint32_t>{1, 301}));
    EXPECT_EQ(engine->fire, 1);
    ASSERT_EQ(rig.world.particles.effects.size(), 1u);
    EXPECT_EQ(rig.world.particles.effects[0].effect_index, c_vehicle_world_particles::effect_fire);
    uint32_t explosions = 0;
    // Pending sounds are recognised by file name. One match is expected over the whole run,
    // although damage rose twice.
    for (const c_audio_positional_sound_handle& pending : sounds.pool.pending)
        explosions += std::strstr(pending.get()->sound.file_name.c_str(), "explosion_medium_close") != nullptr;
    EXPECT_EQ(explosions, 1u);
    engine->detach_runtime();
}

// Reporting has a gap between its two temperatures. After a report at 215, cooling to 205 does not
// arm it again but cooling to 190 does, which keeps coolant hovering near the limit from reporting
// over and over.
TEST_F(engine_block, hot_burning_coolant_is_reported_once_until_it_cools)
{
    set_rules(false, false, true);
    // The list is cleared first, so the returned size counts only the requests of this one
    // post_update.
    const auto requests_after_post_update = [&](float temperature) {
        rig.ignition_requests.clear();
        engine->coolant.temp = temperature;
        engine->post_update(rig.post_args);
        return rig.ignition_requests.size();
    };
    // Fresh water does not burn.
    EXPECT_EQ(requests_after_post_update(215.0f), 0u);

    // The jacket is reset before fuel goes in; otherwise the fresh water from the check above
    // would still be part of the mixture.
    engine->coolant.init();
    engine->coolant.vol[1] = 20.0f;
    engine->coolant.update_total();
    EXPECT_EQ(requests_after_post_update(215.0f), 1u);
    EXPECT_EQ(rig.ignition_requests.get(0).component, engine);
    EXPECT_EQ(requests_after_post_update(215.0f), 0u);
    EXPECT_EQ(requests_after_post_update(205.0f), 0u);
    EXPECT_EQ(requests_after_post_update(215.0f), 0u);
    EXPECT_EQ(requests_after_post_update(190.0f), 0u);
    EXPECT_EQ(requests_after_post_update(215.0f), 1u);
}

// Hot coolant burns when, of its liquid, more than a fifth is not water; all three are
// shares of the jacket's total, so fuel with a fifth of water burns and mostly water does not.
TEST_F(engine_block, hot_coolant_burns_by_the_share_of_fuel_in_it)
{
    set_rules(false, false, true);
    // The filled rows each total 20. Water is the sum of fresh and sea water: 4 of 20 leaves 0.8
    // to burn, while 18 of 20 leaves 0.1, under the fifth that is needed. The empty row covers a
    // total of 0.
    const struct
    {
        const char* name;
        float diesel;
        float fresh_water;
        float sea_water;
        uint32_t requests;
    } rows[] = {
        {"all fuel", 20.0f, 0.0f, 0.0f, 1},
        {"four fifths fuel, a fifth water", 16.0f, 2.0f, 2.0f, 1},
        {"a tenth fuel", 2.0f, 9.0f, 9.0f, 0},
        {"empty", 0.0f, 0.0f, 0.0f, 0},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.name);
        engine->coolant.init();
        engine->coolant.vol[1] = r.diesel;
        engine->coolant.vol[0] = r.fresh_water;
        engine->coolant.vol[6] = r.sea_water;
        engine->coolant.update_total();
        engine->coolant.temp = 215.0f;
        // Without this reset the first row's report would silence the second, since the
        // temperature never drops between rows.
        engine->coolant_ignited = 0;
        rig.ignition_requests.clear();
        engine->post_update(rig.post_args);
        EXPECT_EQ(rig.ignition_requests.size(), r.requests);
        EXPECT_EQ(uint32_t(engine->coolant_ignited), r.requests);
    }
}

TEST_F(engine_block, damage_events_are_reported_once_and_not_for_a_flagged_entry)
{
    set_rules(false, false, true);
    engine->set_damage(3);
    EXPECT_EQ(engine->damage_event_pending, 1);
    engine->damage_event_pending = 0;
    // The engine is already damaged, so more damage raises no new event.
    engine->set_damage(5);
    EXPECT_EQ(engine->damage_event_pending, 0);
    // Damage stops at 50, however much is asked for.
    engine->set_damage(80);
    EXPECT_EQ(engine->damage, 50u);

    // The event is set by hand because set_damage no longer raises it on an engine that is already
    // damaged.
    engine->damage_event_pending = 1;
    rig.post_args.entry_byte = 1;
    engine->post_update(rig.post_args);
    // A flagged entry uses the event up without a request, so it is not reported later when the
    // flag is gone.
    EXPECT_EQ(engine->damage_event_pending, 0);
    EXPECT_TRUE(rig.ignition_requests.empty());

    engine->damage_event_pending = 1;
    rig.post_args.entry_byte = 0;
    engine->post_update(rig.post_args);
    ASSERT_EQ(rig.ignition_requests.size(), 1u);
    EXPECT_EQ(rig.ignition_requests.get(0).component, engine);
}

TEST_F(engine_block, saved_keys_read_throttle_last_and_power_default_0)
{
    // This engine lives outside the rig, so the definition, node binding and slots that a record
    // relies on are set up here by hand.
    c_scene_vehicle_component_engine read;
    read.set_definition(definition.get());
    read.bind_logic_nodes();
    read.register_slots();
    ASSERT_TRUE(read_component_xml(read, R"(<c throttle_value="0.5" rps_limit="30"/>)", test_all_flags));
    // The missing throttle key counts as 0 and is applied after throttle_value, so the 0.5 does
    // not survive. In the next record 0.75 replaces 0.25 in the same way.
    EXPECT_EQ(read.throttle, 0.0f);
    EXPECT_EQ(read.max_force_scale, 0.0f);
    EXPECT_EQ(read.rps_limit, 30.0f);

    ASSERT_TRUE(read_component_xml(read, R"(<c throttle_value="0.25" throttle="0.75" fire="true"/>)",
                                   test_all_flags));
    EXPECT_EQ(read.throttle, 0.75f);
    EXPECT_EQ(read.fire, 1);

    // With a scale of 0 and a limit of 20, a design record leaves both keys out.
    read.max_force_scale = 0.0f;
    read.rps_limit = 20.0f;
    const std::string design = component_xml(read, test_design_flags);
    EXPECT_EQ(design.find("max_force_scale"), std::string::npos) << design;
    EXPECT_EQ(design.find("rps_limit"), std::string::npos) << design;
}

TEST_F(engine_block, error_lines_join_without_a_leading_newline)
{
    // The unconnected fluid ports add no line: only electric, on/off, number and shaft are asked
    // for, in that order.
    EXPECT_TRUE(engine->has_error());
    EXPECT_STREQ(engine->get_error_text().c_str(),
                 "Electric not connected\nMissing On/Off\nMissing Number\nShaft joins nothing");
    engine->set_node_connected(0, 0, 0, logic_node_type_on_off, true);
    engine->set_node_connected(0, 0, 0, logic_node_type_electric, true);
    engine->set_node_connected(0, 0, 0, logic_node_type_torque, true);
    // The remaining line was third of four, so this shows that separators depend on the lines
    // present and not on their position.
    EXPECT_STREQ(engine->get_error_text().c_str(), "Missing Number");
    engine->set_node_connected(0, 0, 0, logic_node_type_number, true);
    EXPECT_FALSE(engine->has_error());
    engine->set_node_connected(0, 0, 0, logic_node_type_electric, false);
    EXPECT_STREQ(engine->get_error_text().c_str(), "Electric not connected");
    // A second removal leaves the count at 0, so one new link connects it again.
    engine->set_node_connected(0, 0, 0, logic_node_type_electric, false);
    engine->set_node_connected(0, 0, 0, logic_node_type_electric, true);
    EXPECT_FALSE(engine->has_error());
}

TEST_F(engine_block, starter_takes_charge_from_the_pool_it_is_given)
{
    // Fuel is free but charge is not, so the starter has to draw from the pool below.
    set_rules(true, false, false);
    electric_network network;
    network.add_slot(&engine->electric_port);
    network.pool.weighted_charge = 100.0f;
    // No balance runs here, so the pool is made active by hand and the port's share is set to 1, a
    // full grant.
    network.active_pool = &network.pool;
    engine->electric_port.island_charge = 1.0f;
    engine->on_off_input.value = true;
    tick();
    // 5 rps short, 5 × (1 × 0.5 × 0.1) of charge: all of it granted.
    EXPECT_FLOAT_EQ(engine->rps, 5.0f * 0.99f);
    EXPECT_FLOAT_EQ(network.pool.weighted_charge, 100.0f - 0.25f);

    // An empty pool turns nothing.
    engine->rps = 0.0f;
    // Only the pool is emptied; the port keeps its share of 1, so it is the missing charge that
    // leaves the engine still.
    network.pool.weighted_charge = 0.0f;
    tick();
    EXPECT_EQ(engine->rps, 0.0f);
}

TEST_F(engine_block, noise_grows_with_power_and_speed_at_the_block)
{
    // The speed is negative to show that loudness uses its size: the expected value is +1.
    engine->rps = -20.0f;
    engine->max_force_scale = 0.5f;
    engine->pre_update(rig.scene, rig.body.physics_object, rig.body.center_of_mass, 1.0f, &rig.world.sources);
    ASSERT_EQ(rig.world.sources.noise_sources.size(), 1u);
    const component_noise_source* noise = rig.world.sources.noise_sources.get(0).get();
    EXPECT_FLOAT_EQ(noise->loudness, 1000.0f * 0.5f * 20.0f / 10000.0f);
    const mm_vec3_f64& body_at = math_mat4_f64_translation(rig.body.physics_object->transform);
    EXPECT_NEAR(noise->position.y, body_at.y, 1e-9);
}

TEST_F(engine_block, engine_loop_starts_while_its_level_is_up_and_stops_when_it_falls)
{
    set_rules(true, true, false);
    c_sfx_definition* sfx = definition->sfx_definitions.emplace_back();
    // The sound is added to the definition before attach_runtime, which is where the engine picks
    // up its loop.
    sounds.read_definition(*sfx, R"(<sfx_data sfx_name="engine" sfx_range_outer="80"><sfx_layers>
        <sfx_layer sfx_filename_start="audio/fx3/tidehollow_smallengine_loop.ogg"
                   sfx_filename_loop="audio/fx3/tidehollow_smallengine_loop.ogg"
                   sfx_filename_end="audio/fx3/tidehollow_smallengine_loop.ogg"/></sfx_layers></sfx_data>)");
    engine->attach_runtime(&sounds.pool);
    ASSERT_EQ(engine->engine_sound.get().definition, sfx);

    engine->rps = 10.0f;
    tick();
    EXPECT_GT(engine->sound_level, 0.0f);
    EXPECT_NE(engine->engine_sound.get().state, looped_state_idle);
    EXPECT_FALSE(sounds.pool.pending.empty());
    // This source comes from update, unlike the noise source, which pre_update publishes.
    ASSERT_EQ(rig.world.sources.sound_sources.size(), 1u);
    EXPECT_GT(rig.world.sources.sound_sources.get(0).radius, 0.0f);

    // Stopped, the pitch falls 0.005 a tick and the loop moves to its end sound.
    engine->rps = 0.0f;
    int ticks = 0;
    // The cap ends the loop if the level never falls. At 0.005 a tick, 1000 ticks allow for a drop
    // of 5, and the check after the loop fails if that was not enough.
    while (engine->sound_level > 0.0f && ticks < 1000)
    {
        engine->rps = 0.0f;
        tick();
        ++ticks;
    }
    EXPECT_EQ(engine->sound_level, 0.0f);
    // A silent level only moves the loop to its end sound; it is detach_runtime that returns it to
    // idle.
    EXPECT_EQ(engine->engine_sound.get().state, looped_state_end);
    engine->detach_runtime();
    EXPECT_EQ(engine->engine_sound.get().state, looped_state_idle);
}

} // namespace
