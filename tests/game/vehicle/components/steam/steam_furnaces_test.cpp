/*
 * Ticks coal, diesel and electric furnaces in a rig and checks what their fire, heat and fuel do.
 * The fixture builds each kind from a definition, and the tests then set fuel, switch or
 * temperature by hand before ticking. All coal furnaces share the fixture's one pool, while diesel
 * sits in a furnace's own secondary volume and charge in the rig's store. Explosions take two
 * steps: set_damage arms one and post_update files the ignition request or drops it.
 */
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/steam_block_rig.h"

#include <gtest/gtest.h>

// The three furnaces: ignition and burning, the heat limit at 600 degrees, the heat volume,
// the electric draw under EMP, the diesel ignition cost, and the explosion of a hot furnace.

namespace
{

using steam = c_scene_vehicle_component_steam;

// Indices into a volume's vol array, and the keys by which a rig network is filled.
constexpr uint32_t diesel = 1, air = 3;

class steam_furnace : public testing::Test
{
protected:
    void SetUp() override
    {
        // The settings outlive a single test, and these tests measure fuel being used up.
        game_settings_get_game_mode_settings().infinite_fuel = false;
        pool.capacity = 10;
    }

    steam* coal_furnace()
    {
        steam* made = rig.add(rig.define(steam::steam_coal_furnace, {.fluids = 4, .number_outputs = 2,
                                                                     .on_off_input = true}),
                              {next_x++, 0, 0});
        // The pool is handed over directly, without a coupling, so a coal put into it is open to
        // every coal furnace the test has made.
        made->coal_island = &pool;
        return made;
    }
    steam* diesel_furnace()
    {
        return rig.add(rig.define(steam::steam_diesel_furnace, {.fluids = 5, .number_outputs = 2,
                                                                .on_off_input = true}),
                       {next_x++, 0, 0});
    }
    steam* electric_furnace()
    {
        return rig.add(rig.define(steam::steam_electric_furnace, {.fluids = 2, .number_outputs = 1,
                                                                  .on_off_input = true, .electric = true}),
                       {next_x++, 0, 0});
    }
    // Air to draw from at port 2 and room for the exhaust at port 3.
    void give_air(steam& furnace)
    {
        rig.join(rig.network({{air, 50.0f}}), furnace.fluid_ports[2]);
        rig.join(rig.network(), furnace.fluid_ports[3]);
    }

    steam_block_rig rig;
    coal_network pool;
    // Each furnace takes the next voxel along x, so several in one test never share a place.
    int32_t next_x = 0;
};

TEST_F(steam_furnace, coal_ignites_only_with_a_coal_and_stays_ignited)
{
    steam* furnace = coal_furnace();
    furnace->switch_input.value = true;
    rig.tick(5);
    EXPECT_EQ(furnace->ignition_counter, 0u);
    // One coal is enough to light the fire but leaves nothing to burn: the pool drops to 0 while
    // coal_life stays 0.
    pool.content = 1;
    rig.tick();
    EXPECT_EQ(furnace->ignition_counter, 3600u);
    EXPECT_EQ(pool.content, 0);
    EXPECT_EQ(furnace->coal_life, 0.0f) << "the ignition took the only coal";
    // With the switch off, 100 ticks take nothing from the counter, so the fire does not depend on
    // the switch once lit.
    furnace->switch_input.value = false;
    rig.tick(100);
    EXPECT_EQ(furnace->ignition_counter, 3600u);
    pool.content = 1;
    rig.tick();
    EXPECT_EQ(pool.content, 0);
    EXPECT_EQ(furnace->coal_life, 1.0f) << "an ignited furnace loads the next coal";
}

TEST_F(steam_furnace, above_150_coal_burns_without_ignition_and_at_600_burns_nothing)
{
    for (const float start : {200.0f, 600.0f})
    {
        SCOPED_TRACE(start);
        steam* furnace = coal_furnace();
        give_air(*furnace);
        // The coal is loaded by hand and the pool stays empty, so a fall below 1 can only come
        // from burning.
        furnace->coal_life = 1.0f;
        for (int i = 0; i < 30; ++i)
        {
            // Set again before every tick, because a tick may heat or cool the furnace and move it
            // off the tested value.
            furnace->temperature = start;
            rig.tick();
        }
        EXPECT_EQ(furnace->ignition_counter, 0u);
        if (start < 600.0f)
            EXPECT_LT(furnace->coal_life, 1.0f);
        else
            EXPECT_EQ(furnace->coal_life, 1.0f);
    }
}

TEST_F(steam_furnace, at_600_diesel_burns_and_electricity_is_drawn_without_heating)
{
    steam* oil = diesel_furnace();
    give_air(*oil);
    oil->secondary.vol[diesel] = 1.0f;
    // vol was written directly, so the total has to be brought into line before the tick reads it.
    oil->secondary.update_total();
    // Lit by hand, so the diesel that goes missing was burnt and not spent on ignition.
    oil->ignition_counter = 3600;
    steam* heater = electric_furnace();
    heater->switch_input.value = true;
    rig.wire(heater->electric_port, 1.0f);
    for (int i = 0; i < 30; ++i)
    {
        oil->temperature = 600.0f;
        heater->temperature = 600.0f;
        rig.tick();
        // Unlike coal, diesel is still used up at the limit; only the temperature stops rising.
        EXPECT_LE(oil->temperature, 600.0f);
        EXPECT_LE(heater->temperature, 600.0f);
    }
    EXPECT_LT(oil->secondary.vol[diesel], 1.0f);
    EXPECT_LT(rig.store().charge, 1.0f);
}

TEST_F(steam_furnace, an_emp_of_300_stops_the_electric_draw)
{
    steam* heater = electric_furnace();
    heater->switch_input.value = true;
    rig.wire(heater->electric_port, 1.0f);
    heater->electric_port.emp = 300;
    rig.tick();
    EXPECT_EQ(rig.store().charge, 1.0f);
    // The blocked tick gets a thousandth of slack over 20 degrees, while the powered tick below
    // has to pass 20 itself.
    EXPECT_LT(heater->temperature, 20.0f + 1e-3f);
    heater->electric_port.emp = 0;
    rig.tick();
    EXPECT_LT(rig.store().charge, 1.0f);
    EXPECT_GT(heater->temperature, 20.0f);
}

TEST_F(steam_furnace, the_heat_volume_is_made_first_then_set_only_above_100)
{
    steam* heater = electric_furnace();
    rig.tick();
    c_heat_volume* volume = heater->heat_volume.get();
    ASSERT_NE(volume, nullptr);
    // A marker value: it survives the tick at exactly 100 degrees and is overwritten at 250, which
    // shows that the limit is strict.
    volume->heat = 0.5f;
    heater->temperature = 100.0f;
    rig.tick();
    EXPECT_EQ(volume->heat, 0.5f);
    heater->temperature = 250.0f;
    rig.tick();
    EXPECT_EQ(volume->heat, 1.0f);
    // A quarter of the furnace's temperature: 250 / 4 = 62.5.
    EXPECT_EQ(volume->temperature, 62.5f);
    EXPECT_EQ(volume->size.x, 5.0f);
}

TEST_F(steam_furnace, diesel_ignites_above_half_a_thousandth)
{
    // One amount on each side of the 0.0005 that ignition costs: 0.0004 stays untouched, 0.0006
    // lights the fire and leaves 0.0001.
    for (const float held : {0.0004f, 0.0006f})
    {
        SCOPED_TRACE(held);
        steam* furnace = diesel_furnace();
        furnace->secondary.vol[diesel] = held;
        furnace->secondary.update_total();
        furnace->switch_input.value = true;
        rig.tick();
        EXPECT_EQ(furnace->ignition_counter, held > 0.0005f ? 3600u : 0u);
        EXPECT_NEAR(furnace->secondary.vol[diesel], held > 0.0005f ? held - 0.0005f : held, 1e-9f);
    }
}

TEST_F(steam_furnace, a_hot_furnace_hit_explodes_once_with_vehicle_damage_on)
{
    game_settings_get_difficulty_settings().vehicle_damage = true;
    // 150 itself is not hot enough; the furnace has to be above it.
    for (const float temperature : {150.0f, 151.0f})
    {
        SCOPED_TRACE(temperature);
        steam* furnace = coal_furnace();
        furnace->temperature = temperature;
        // Emptied for each case, so that the size below counts this furnace's requests alone.
        rig.rig.ignition_requests.clear();
        furnace->set_damage(60);
        // Damage stops at 50 even when 60 is asked for.
        EXPECT_EQ(furnace->damage, 50u);
        furnace->post_update(rig.rig.post_args);
        // The second call must add nothing, since the first has already used up the armed
        // explosion.
        furnace->post_update(rig.rig.post_args);
        EXPECT_EQ(rig.rig.ignition_requests.size(), temperature > 150.0f ? 1u : 0u);
    }
    // With vehicle damage off the armed explosion is dropped.
    game_settings_get_difficulty_settings().vehicle_damage = false;
    steam* quiet = coal_furnace();
    quiet->temperature = 400.0f;
    rig.rig.ignition_requests.clear();
    quiet->set_damage(1);
    // Arming ignores the setting; it is post_update that looks at it and clears the flag without a
    // request.
    EXPECT_TRUE(quiet->pending_explosion);
    quiet->post_update(rig.rig.post_args);
    EXPECT_FALSE(quiet->pending_explosion);
    EXPECT_TRUE(rig.rig.ignition_requests.empty());
    // A boiler never explodes this way.
    steam* boiler = rig.add(rig.define(steam::steam_boiler, {.fluids = 4}), {20, 0, 0});
    boiler->temperature = 400.0f;
    boiler->set_damage(1);
    EXPECT_FALSE(boiler->pending_explosion);
}

TEST_F(steam_furnace, a_saved_ignited_furnace_reloads_ignited)
{
    steam* written = coal_furnace();
    written->ignition_counter = 3600;
    written->temperature = 40.0f;
    written->coal_life = 0.5f;
    const std::string xml = component_xml(*written, test_all_flags);
    steam* read = coal_furnace();
    ASSERT_TRUE(read_component_xml(*read, xml, test_all_flags));
    EXPECT_EQ(read->ignition_counter, 3600u);
    EXPECT_EQ(read->coal_life, 0.5f);
    read->reset_state();
    EXPECT_EQ(read->ignition_counter, 3600u) << "a reset leaves the fire lit";
    EXPECT_EQ(read->temperature, 0.0f);
    // Emptied by hand so that the furnace wants a coal. It was never switched on here, so taking
    // one proves that the restored counter really counts as a lit fire.
    read->coal_life = 0.0f;
    pool.content = 1;
    rig.tick();
    EXPECT_EQ(pool.content, 0);
}

} // namespace
