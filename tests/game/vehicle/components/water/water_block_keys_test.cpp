/*
 * Checks how a fluid block keeps, resets and shows its state, apart from the flow between
 * networks. Blocks come from make_component when a definition is enough, or from a water_block_rig
 * when they have to sit in a vehicle. The saved form is tested by passing a block through XML and
 * bytes and comparing the text. Other tests cover hand input, connection errors, mirrored mounts,
 * hover text, the Lua table and the fluid selectors in the properties panel, which depend on a
 * global developer setting.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_selector.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/services/settings/developer_options.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/fluids/fluid_type_name.h"

#include "support/component_records.h"
#include "support/properties_builder_fixture.h"
#include "support/water_block_rig.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

namespace
{

using water = c_scene_vehicle_component_water;

TEST(water_block_keys, a_new_block_passes_every_fluid_but_a_file_without_the_key_passes_none)
{
    water_block_rig rig;
    const component_definition& tank = rig.define(water::water_tank, {.fluids = 2, .number_outputs = 1});
    auto made = make_component<water>(tank);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->fluid_type, 1u);
    const std::string xml = component_xml(*made);
    // 4294967295 is 2^32 - 1, a filter with every bit set. It has to be written even for a new
    // block, because a missing key reads back as 0, which passes nothing. A fluid_type of 1 can be
    // left out, since a missing key reads back as 1.
    EXPECT_NE(xml.find("fluid_filter=\"4294967295\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find("fluid_type"), std::string::npos) << xml;

    auto read = make_component<water>(tank);
    ASSERT_TRUE(read_component_xml(*read, "<c fluid_fill=\"7\"/>", test_all_flags));
    EXPECT_EQ(read->fluid_filter, 0u);
    EXPECT_EQ(read->fluid_type, 1u);
    EXPECT_EQ(read->fluid_fill, 1.0f) << "the fill is kept within 0..1";
    EXPECT_TRUE(read->spawner_pending);
    // NaN compares false against both bounds, so an ordinary clamp to 0..1 may let it through; it
    // has to end up as 0.
    ASSERT_TRUE(read_component_xml(*read, "<c fluid_fill=\"nan\"/>", test_all_flags));
    EXPECT_EQ(read->fluid_fill, 0.0f) << "a fill that is no number fills nothing";
}

TEST(water_block_keys, both_groups_round_trip_and_a_cut_record_fails)
{
    water_block_rig rig;
    // Four ports, two outputs, three inputs, electric and torque give the record many kinds of
    // slot to carry.
    const component_definition& exchanger =
        rig.define(water::water_heat_exchanger, {.fluids = 4, .number_outputs = 2, .number_inputs = 3,
                                                 .electric = true, .torque = true});
    auto written = make_component<water>(exchanger);
    written->interactive_default_state = true;
    written->fluid_type = 6;
    // Bits 0 and 6 are set, a value that differs from both the new block's all ones and the
    // missing key's 0.
    written->fluid_filter = 0x41;
    written->fluid_fill = 0.25f;
    written->audio_base_pitch = 1.5f;
    written->output_measure.value = 31.5f;
    written->output_measure_2.value = -4.0f;
    written->fluid_1.demand = 0.25f;
    written->fluid_2.flow = -0.125f;
    written->input_pivot.value = 0.5f;
    written->input_electric.emp = 3;
    written->torque_value.mass = 2.0f;
    written->input_interactive = true;
    written->input_rotation = {0.5f, -0.25f};
    written->input_activate = true;
    written->spawner_pending = false;
    written->contained_volume.vol[6] = 2.5f;
    written->contained_volume.update_total();
    written->contained_volume.temp = 80.0f;
    written->contained_volume_secondary.vol[3] = 0.75f;
    written->contained_volume_secondary.update_total();

    const std::string xml = component_xml(*written, test_all_flags);
    auto from_xml = make_component<water>(exchanger);
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    // Checked directly, because a field left out by the writer would be missing from both texts
    // and the comparison below would not notice.
    EXPECT_EQ(from_xml->contained_volume.temp, 80.0f);
    EXPECT_EQ(from_xml->input_rotation.y, -0.25f);
    EXPECT_FALSE(from_xml->spawner_pending);
    const std::vector<uint8_t> bytes = component_bytes(*from_xml, test_all_flags);
    auto from_bytes = make_component<water>(exchanger);
    ASSERT_TRUE(read_component_bytes(*from_bytes, bytes, test_all_flags));
    // The block has now gone through XML, then bytes, then XML again, so a key lost or changed in
    // either format shows up as a difference in the text.
    EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);

    // Each shorter prefix must be refused, from no bytes at all up to one byte short of the full
    // record. A new block for each length keeps values from an earlier partial read out of the
    // next.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        auto cut_read = make_component<water>(exchanger);
        EXPECT_FALSE(read_component_bytes(*cut_read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut),
                                          test_all_flags));
    }
}

TEST(water_block_keys, a_reset_empties_the_stores_and_asks_for_the_spawn_fill_again)
{
    water_block_rig rig;
    water* tank = rig.add(rig.define(water::water_tank, {.fluids = 2, .number_outputs = 1}));
    tank->contained_volume.vol[1] = 3.0f;
    tank->contained_volume.update_total();
    tank->contained_volume.temp = 70.0f;
    tank->contained_volume_secondary.vol[0] = 1.0f;
    tank->contained_volume_secondary.update_total();
    tank->input_rotation = {0.5f, 0.5f};
    tank->spawner_pending = false;
    tank->reset_state();
    EXPECT_EQ(tank->contained_volume.vol_total, 0.0f);
    EXPECT_EQ(tank->contained_volume.vol[1], 0.0f);
    // A reset takes the fluid out but leaves the store's temperature as it was.
    EXPECT_EQ(tank->contained_volume.temp, 70.0f);
    EXPECT_EQ(tank->contained_volume_secondary.vol_total, 0.0f);
    EXPECT_EQ(tank->input_rotation.x, 0.0f);
    // With the flag set again, the emptied tank is once more due its spawn fill.
    EXPECT_TRUE(tank->spawner_pending);

    water* valve = rig.add(rig.define(water::water_valve_manual, {.fluids = 2}), {2, 0, 0});
    // The default state reaches the handle through apply_initial_state. The reset further down
    // closes the valve and does not go back to this default, so an owner who wants it open has to
    // apply the initial state again.
    valve->interactive_default_state = true;
    valve->apply_initial_state();
    EXPECT_TRUE(valve->get_input_value({}));
    valve->reset_state();
    EXPECT_FALSE(valve->get_input_value({}));
}

// The two hand-operated kinds treat the same call differently. On the valve set_input_value(true)
// flips the state, so two calls open and close it, even at damage 2. On the pump the state lasts
// only while held, and damage 1 already keeps it from being taken.
TEST(water_block_keys, hands_turn_the_manual_valve_and_hold_the_pump_only_while_intact)
{
    water_block_rig rig;
    water* valve = rig.add(rig.define(water::water_valve_manual, {.fluids = 2}));
    water* pump = rig.add(rig.define(water::water_pump_manual, {.fluids = 2}), {2, 0, 0});
    water* tank = rig.add(rig.define(water::water_tank, {.fluids = 2}), {4, 0, 0});
    EXPECT_TRUE(valve->accepts_input_at({}));
    EXPECT_TRUE(pump->can_interact(0));
    EXPECT_FALSE(tank->accepts_input_at({}));

    valve->damage = 2;
    valve->set_input_value(true, {});
    valve->clear_input();
    EXPECT_TRUE(valve->input_interactive) << "a toggle survives letting go";
    EXPECT_TRUE(valve->input_changed);
    valve->set_input_value(true, {});
    EXPECT_FALSE(valve->input_interactive);

    pump->set_input_value(true, {});
    EXPECT_TRUE(pump->input_interactive);
    pump->clear_input();
    EXPECT_FALSE(pump->input_interactive);
    pump->damage = 1;
    pump->set_input_value(true, {});
    EXPECT_FALSE(pump->input_interactive);
}

// The text lists a missing electric connection for each of these kinds, but has_error counts it
// only for the on/off and variable valves. A plain port therefore shows the line without an error,
// and the missing switch input is what makes its second row one.
TEST(water_block_keys, the_electric_line_counts_only_for_the_driven_valves)
{
    water_block_rig rig;
    struct
    {
        int32_t kind;
        bool on_off_input;
        bool error;
        const char* text;
    } rows[] = {
        {water::water_valve_on_off, true, true, "Electric not connected\nInput not connected"},
        {water::water_valve_variable, false, true, "Electric not connected"},
        {water::water_port, false, false, "Electric not connected"},
        {water::water_port, true, true, "Electric not connected\nInput not connected"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.kind);
        // The block is made outside a vehicle, so none of its slots is connected.
        auto block = make_component<water>(rig.define(row.kind, {.fluids = 2, .on_off_input = row.on_off_input,
                                                                 .electric = true}));
        EXPECT_EQ(block->has_error(), row.error);
        EXPECT_STREQ(block->get_error_text().c_str(), row.text);
    }
}

TEST(water_block_keys, mirrored_definitions_turn_the_mount_the_other_way)
{
    water_block_rig rig;
    const struct
    {
        uint8_t mirror;
        bool pitch, yaw;
    } rows[] = {{0, false, false}, {1, false, true}, {2, true, false}, {4, true, true}, {6, false, true}};
    // The mirror bits combine by exclusive or: 1 flips yaw, 2 flips pitch, 4 flips both. For 6 the
    // two pitch flips cancel and only yaw stays inverted.
    for (const auto& row : rows)
    {
        auto cannon = make_component<water>(rig.define(water::water_cannon, {.fluids = 1}, 1, row.mirror));
        EXPECT_EQ(cannon->pitch_inverted, row.pitch) << int(row.mirror);
        EXPECT_EQ(cannon->yaw_inverted, row.yaw) << int(row.mirror);
    }
}

TEST(water_block_keys, hover_text_and_script_values)
{
    mm_file_system files;
    localisation_register_builtin_texts(files);
    water_block_rig rig;
    water* tank = rig.add(rig.define(water::water_tank, {.fluids = 2, .number_outputs = 1}, 64));
    // The stored amounts are shown in litres times ten, so 1.5 reads as 15.0L and 0.25 as 2.5L.
    tank->contained_volume.vol[0] = 1.5f;
    tank->contained_volume.vol[6] = 0.25f;
    tank->contained_volume.update_total();
    mm_string name;
    tank->get_name_at(name, {});
    mm_string text;
    tank->get_tooltip(text, {}, 1);
    EXPECT_STREQ(text.c_str(), name.c_str()) << "detail 1 shows only the name";
    tank->get_tooltip(text, {}, 2);
    const std::string rows = std::string(name.c_str()) +
                             tooltip_substitute_value(3, fluid_type_get_name(0), mm_string("15.0L")).c_str() +
                             tooltip_substitute_value(3, fluid_type_get_name(6), mm_string("2.5L")).c_str();
    // Only the start of the text is compared: the name, then one row per fluid held in order of
    // type. Whatever follows is left open.
    EXPECT_EQ(std::string(text.c_str()).substr(0, rows.size()), rows);
    EXPECT_STREQ(fluid_type_get_name(6).c_str(), "Sea Water");
    EXPECT_STREQ(fluid_type_get_name(10).c_str(), "");

    water* valve = rig.add(rig.define(water::water_valve_manual, {.fluids = 2}), {4, 0, 0});
    valve->input_interactive = true;
    valve->get_tooltip(text, {}, 1);
    valve->get_name_at(name, {});
    // A manual valve adds its state at detail 1 already, where the tank shows nothing but its
    // name.
    EXPECT_EQ(std::string(text.c_str()), std::string(name.c_str()) + "\nOpen");

    water* compressed = rig.add(rig.define(water::water_compressed_tank, {.fluids = 2}, 64), {0, 4, 0});
    lua_State* state = luaL_newstate();
    // Reads one field of the block's script table. Resetting the stack to 0 drops both table and
    // value, so each call starts from an empty stack.
    const auto number = [&](water& block, const char* key) {
        const int32_t table = block.push_script_data(state);
        lua_getfield(state, table, key);
        const double value = lua_tonumber(state, -1);
        lua_settop(state, 0);
        return value;
    };
    EXPECT_EQ(number(*tank, "capacity"), 1000.0);
    EXPECT_EQ(number(*compressed, "capacity"), 100000.0);
    // The script value uses the same scale as the hover text: (1.5 + 0.25) * 10 = 17.5.
    EXPECT_NEAR(number(*tank, "value"), 17.5, 1e-5);
    EXPECT_EQ(number(*tank, "fluid_type"), 1.0);
    const int32_t table = tank->push_script_data(state);
    lua_getfield(state, table, "values");
    // The table is keyed by the fluid type itself, with no shift for Lua's counting from 1, so key
    // 6 holds the 0.25 stored as type 6.
    lua_rawgeti(state, -1, 6);
    EXPECT_NEAR(lua_tonumber(state, -1), 2.5, 1e-6);
    lua_close(state);
}

class water_block_panel : public properties_builder_test
{
protected:
    void TearDown() override
    {
        // The setting is global and would otherwise stay on for later tests in the same process.
        developer_options_get().fluid_types = false;
        properties_builder_test::TearDown();
    }
    // The fluid types the first row's selector offers.
    std::vector<uint32_t> offered(int32_t kind)
    {
        auto block = make_component<water>(rig.define(kind, {.fluids = 2}));
        builder.clear(ui.ctx);
        block->populate_properties(ui.ctx, builder);
        frame();
        std::vector<uint32_t> types;
        for (uint32_t i = 0; i < builder.rows.size(); ++i)
            if (auto* row = dynamic_cast<c_ui_properties_element_selector<uint32_t>*>(builder.rows.get(i)))
                for (uint32_t v = 0; v < row->picker->values.size(); ++v)
                    types.push_back(row->picker->values.get(v));
        // The rows are dropped while the block they were built from is still alive; it goes away
        // when this function returns.
        builder.clear(ui.ctx);
        return types;
    }
    water_block_rig rig;
};

TEST_F(water_block_panel, the_spawner_offers_five_fluids_unless_the_developer_setting_is_on)
{
    EXPECT_EQ(offered(water::water_fluid_spawner), (std::vector<uint32_t>{0, 6, 1, 2, 8}));
    EXPECT_EQ(offered(water::water_compressed_tank), (std::vector<uint32_t>{3, 4, 7}));
    developer_options_get().fluid_types = true;
    // The order is compared too: the spawner's five come first, then 5, then the compressed tank's
    // three, then 9.
    EXPECT_EQ(offered(water::water_tank), (std::vector<uint32_t>{0, 6, 1, 2, 8, 5, 3, 4, 7, 9}));
}

} // namespace
