/*
 * Builds steam blocks from the generated definitions and checks what they give to the outside:
 * couplings and ports, draw lists, tooltip text, Lua tables and XML records. Each test makes its
 * blocks by definition name, sets the state fields directly and reads the result without ticking.
 * Pools are attached by pointer where a test needs one.
 */
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/net/records/resource_kind.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/ports/component_port_lists.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <string>

// What the player and scripts see of the generated steam blocks, and their saved keys.

namespace
{

using steam = c_scene_vehicle_component_steam;

class steam_presentation : public test_generated_definitions
{
protected:
    std::unique_ptr<steam> make(const char* name)
    {
        definitions.push_back(load(name));
        EXPECT_NE(definitions.back(), nullptr) << name;
        auto made = make_component<steam>(*definitions.back());
        EXPECT_NE(made, nullptr) << name;
        return made;
    }

    // Both matrices are the identity, so the matrices in the returned list show the block's own
    // offsets and rotation alone.
    static c_mesh_render_list draw(steam& block, bool preview = false)
    {
        c_mesh_render_list list;
        vehicle_component_draw_args args;
        args.show_lit = preview;
        const mm_mat4_f64 world = math_mat4_f64_make_identity();
        block.draw(list, world, world, false, args);
        return list;
    }

    // Keeps each definition alive past the blocks built from it, which are locals of the test
    // body. The unique_ptr keeps its address fixed while the vector grows.
    std::vector<std::unique_ptr<component_definition>> definitions;
};

TEST_F(steam_presentation, every_kind_has_its_generated_block)
{
    struct row
    {
        const char* name;
        int32_t kind;
        uint32_t couplings;
    };
    // The last number is the count of couplings that build_couplings must produce for the block.
    const row rows[] = {
        {"steam_boiler", steam::steam_boiler, 0},
        {"steam_condenser", steam::steam_condenser, 0},
        {"steam_turbine", steam::steam_turbine, 0},
        {"steam_piston", steam::steam_piston, 2},
        {"steam_coal_firebox", steam::steam_coal_furnace, 1},
        {"steam_coal_hopper", steam::steam_hopper, 5},
        {"steam_coal_funnel", steam::steam_dispenser, 2},
        {"steam_coal_duct_l", steam::steam_duct, 6},
        {"steam_smelter", steam::steam_smelter, 6},
        {"mineral_drill", steam::steam_drill, 1},
        {"steam_train_engine_small", steam::steam_train_engine, 2},
        {"furnace_electric", steam::steam_electric_furnace, 0},
        {"furnace_industrial", steam::steam_diesel_furnace, 0},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        auto block = make(r.name);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->get_kind(), r.kind);
        block->build_couplings();
        ASSERT_EQ(block->couplings.size(), r.couplings);
        for (c_vehicle_component_coupling* coupling : block->couplings)
            EXPECT_NE(coupling->definition, nullptr) << "every coupling of the table is in the definition";
    }
    auto turbine = make("steam_turbine");
    EXPECT_EQ(turbine->torque_ports[0].torque_limit, 1000000.0f);
    // The two shaft ends are linked, so a port can reach the opposite one through its partner.
    EXPECT_EQ(turbine->torque_ports[0].partner, &turbine->torque_ports[1]);
    auto drill = make("mineral_drill");
    for (const char* sound : {"steam", "sfx1", "sfx2"})
        EXPECT_NE(drill->definition->find_sfx_definition(mm_string(sound)), nullptr) << sound;
    // A port has a node once it has been matched to a logic node of the definition; null would
    // mean that the port's place in the table and the definition disagree.
    EXPECT_NE(drill->torque_ports[0].node, nullptr);
    auto boiler = make("steam_boiler");
    for (const c_vehicle_fluid_slot* port : {&boiler->fluid_ports[0], &boiler->fluid_ports[3]})
        EXPECT_NE(port->node, nullptr);
    EXPECT_NE(boiler->number_outputs[2].node, nullptr);
}

TEST_F(steam_presentation, a_piston_without_a_crank_set_is_drawn_at_its_offset)
{
    auto piston = make("steam_piston");
    // Counted in whole turns: 0.25 is 90 degrees, which takes the x axis (1, 0) to (0, 1), held in
    // m[0] and m[1].
    piston->starting_rotation = 0.25f;
    const c_mesh_render_list list = draw(*piston);
    ASSERT_FALSE(list.meshes.empty());
    // The crank turned a quarter about z: its x axis points along y.
    EXPECT_NEAR(list.meshes.get(0).world.m[0], 0.0, 1e-9);
    EXPECT_NEAR(list.meshes.get(0).world.m[1], 1.0, 1e-9);
}

TEST_F(steam_presentation, a_hot_coal_furnace_lights_its_surroundings)
{
    auto furnace = make("steam_coal_firebox");
    // The flicker is the light's strength here: 0.8 * (20, 4, 0) = (16, 3.2, 0).
    furnace->fire_flicker = 0.8f;
    furnace->temperature = 150.0f;
    EXPECT_TRUE(draw(*furnace).lights.empty());
    furnace->temperature = 300.0f;
    const c_mesh_render_list list = draw(*furnace);
    ASSERT_EQ(list.lights.size(), 1u);
    // Brighter than white: (20, 4, 0) times the strength.
    EXPECT_FLOAT_EQ(list.lights.get(0).color.x, 16.0f);
    EXPECT_FLOAT_EQ(list.lights.get(0).color.y, 3.2f);
    EXPECT_EQ(list.lights.get(0).color.z, 0.0f);
    EXPECT_EQ(list.lights.get(0).range, 5.0f);
    // The same heat gives no light in an electric furnace, so the glow depends on the kind as well
    // as on the temperature.
    auto electric = make("furnace_electric");
    electric->temperature = 300.0f;
    EXPECT_TRUE(draw(*electric).lights.empty());
}

TEST_F(steam_presentation, a_one_voxel_hoppers_coal_runs_from_0_1_to_minus_0_15)
{
    auto hopper = make("steam_coal_hopper");
    for (const auto& [fill, height] : {std::pair{0.0f, 0.1}, std::pair{1.0f, -0.15}})
    {
        hopper->fill_fraction = fill;
        const c_mesh_render_list list = draw(*hopper);
        ASSERT_FALSE(list.meshes.empty());
        // m[13] is the y translation. From empty to full the coal mesh moves 0.25 down, from 0.1
        // to -0.15.
        EXPECT_NEAR(list.meshes.get(0).world.m[13], height, 1e-6);
    }
    hopper->fill_fraction = 0.0f;
    EXPECT_NEAR(draw(*hopper, true).meshes.get(0).world.m[13], -0.15, 1e-6) << "a preview shows it full";
}

TEST_F(steam_presentation, tooltip_and_script_data_show_the_pool)
{
    auto hopper = make("steam_coal_hopper");
    coal_network pool;
    pool.capacity = 5;
    // Gold is resource kind 3, the number used below for the name, the Lua index and the smallest
    // stack. It is the only kind in the pool, so the tooltip has a single line.
    pool.gold = 3;
    hopper->coal_island = &pool;
    mm_string text;
    hopper->get_tooltip(text, {}, 1);
    // One line, and no name: a hopper leaves that to the interaction hint.
    const mm_string line = tooltip_substitute_value(logic_node_type_number, resource_kind_name(3), mm_string("3"));
    EXPECT_STREQ(text.c_str(), line.c_str());

    lua_State* state = luaL_newstate();
    auto duct = make("steam_coal_duct");
    // The returned stack index stays valid while values are pushed above the table, as long as
    // each read is popped again.
    const int32_t table = duct->push_script_data(state);
    lua_getfield(state, table, "values");
    EXPECT_TRUE(lua_isnil(state, -1)) << "a duct without a pool has no values";
    lua_pop(state, 1);
    lua_getfield(state, table, "capacity");
    EXPECT_TRUE(lua_isnil(state, -1));
    lua_pop(state, 1);
    const int32_t with_pool = hopper->push_script_data(state);
    lua_getfield(state, with_pool, "values");
    lua_rawgeti(state, -1, 3);
    EXPECT_EQ(lua_tonumber(state, -1), 3.0);
    // Two values go: the number and the values table it was read from.
    lua_pop(state, 2);
    lua_getfield(state, with_pool, "capacity");
    EXPECT_EQ(lua_tonumber(state, -1), 5.0);
    lua_close(state);

    // The mask has a bit for each kind allowed. Kinds with nothing in the pool are passed over,
    // otherwise an empty one would win over the 3 gold.
    EXPECT_EQ(hopper->find_smallest_stack(0xFFFFFFFFu), 3);
    // content is kind 0, so kinds 0 and 3 now tie at 3 each. Together they make 6 against a
    // capacity of 5, which is why the pool below has items but accepts no more.
    pool.content = 3;
    EXPECT_EQ(hopper->find_smallest_stack(0xFFFFFFFFu), 0) << "a tie goes to the lowest kind";
    EXPECT_EQ(hopper->find_smallest_stack(0), -1);
    EXPECT_TRUE(hopper->get_fill_state().has_items);
    EXPECT_FALSE(hopper->get_fill_state().can_accept);
}

TEST_F(steam_presentation, the_filter_key_defaults_to_every_kind_and_the_record_round_trips)
{
    auto smelter = make("steam_smelter");
    // All 32 bits set, so every kind passes. A field at its default is left out of the record.
    EXPECT_EQ(smelter->ore_filter, 4294967295u);
    const std::string xml = component_xml(*smelter);
    EXPECT_EQ(xml.find("ore_filter"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("convert_type"), std::string::npos) << xml;
    auto read = make("steam_smelter");
    // Set away from the defaults first, to show that a missing key puts the default back and does
    // not leave the old value standing.
    read->ore_filter = 5;
    read->convert_type = 3;
    ASSERT_TRUE(read_component_xml(*read, xml));
    EXPECT_EQ(read->ore_filter, 4294967295u);
    EXPECT_EQ(read->convert_type, 0);

    auto boiler = make("steam_boiler");
    // Every field set from here on differs from a fresh boiler's, so one that was not saved or not
    // read would show up in the round trip.
    boiler->fluid_fill = 0.25f;
    boiler->coal_fill = 0.5f;
    boiler->starting_rotation = -0.25f;
    boiler->ore_filter = 0x21;
    boiler->convert_type = 6;
    boiler->number_outputs[2].value = 10.5f;
    boiler->fluid_ports[1].demand = 0.25f;
    boiler->primary.vol[7] = 2.0f;
    boiler->primary.update_total();
    boiler->secondary.vol[0] = 1.0f;
    boiler->secondary.update_total();
    boiler->fill_fraction = 0.75f;
    boiler->coal_life = 0.5f;
    boiler->ignition_counter = 3600;
    boiler->temperature = 90.0f;
    boiler->fire = true;
    boiler->fluid_spawner_pending = false;
    expect_record_round_trip(*boiler, [&] { return make("steam_boiler"); });

    // Values out of range are brought back into 0 to 1: 7 becomes 1. NaN needs care of its own, as
    // it compares false with both limits, and it reads as 0.
    ASSERT_TRUE(read_component_xml(*read, "<c fluid_fill=\"7\" coal_fill=\"nan\"/>"));
    EXPECT_EQ(read->fluid_fill, 1.0f);
    EXPECT_EQ(read->coal_fill, 0.0f);
}

} // namespace
