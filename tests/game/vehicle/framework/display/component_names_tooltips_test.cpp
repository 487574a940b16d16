/*
 * Checks the text a block shows to the player and to scripts: its name, its tooltip, its port
 * values and its properties panel. A test block with one port of each kind is bound to the signal
 * junction definition, and the tests change its fields directly and read the resulting strings.
 * The nameable flag in the definition decides whether the player's name counts, and the tests
 * clear it on the shared definition to see the block respond at once. Port text carries ### codes
 * around each label and value, and the digit after the closing code tells the port's kind.
 */
#include "engine/foundation/lua/c_lua_script.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_string.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/generated_definitions.h"
#include "support/ui_widget_sprites.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace
{

// Copies by the stored length and not up to the first zero byte, so a wrong length shows up in the
// comparisons.
std::string text(const mm_string& s)
{
    return std::string(s.c_str(), s.length);
}

// A leaf with one port of every kind, bound to the junction definition's nodes in the
// order the definition lists them.
class junction_block final : public c_scene_vehicle_component_extended_base
{
public:
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_basic_dynamic; }

    // The index is 0 in each call because the block has one port for each pairing of kind and
    // direction. A port's line in the tooltip depends on the node set here.
    void bind_logic_nodes() override
    {
        power.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
        running.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
        throttle.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
        fuel_level.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
        data_in.node = find_logic_node(0, logic_node_mode_input, logic_node_type_composite);
        data_out.node = find_logic_node(0, logic_node_mode_output, logic_node_type_composite);
        video_in.node = find_logic_node(0, logic_node_mode_input, logic_node_type_video);
        video_out.node = find_logic_node(0, logic_node_mode_output, logic_node_type_video);
        audio_in.node = find_logic_node(0, logic_node_mode_input, logic_node_type_audio);
        audio_out.node = find_logic_node(0, logic_node_mode_output, logic_node_type_audio);
        shaft.node = find_logic_node(0, 0, logic_node_type_torque);
        fuel_line.node = find_logic_node(0, 0, logic_node_type_fluid);
        electric.node = find_logic_node(0, 0, logic_node_type_electric);
        rope.node = find_logic_node(0, 0, logic_node_type_rope);
    }

    void register_slots() override
    {
        // Clearing first lets the slots be registered again without listing a port twice. The
        // lists hold the addresses of this block's members, so the block must stay where it is
        // once they are filled.
        slots.clear();
        for (c_vehicle_logic_slot* port : std::initializer_list<c_vehicle_logic_slot*>{
                 &power, &running, &throttle, &fuel_level, &data_in, &data_out, &video_in, &video_out, &audio_in,
                 &audio_out})
            slots.logic.push_back(port);
        slots.add_fluid_slot(&fuel_line, this);
        slots.add_torque_slot(&shaft, this);
        slots.add_electric_slot(&electric, this, false);
        // The rope slot is added by hand, so its owner has to be set here; the three calls above
        // are given the owner as an argument.
        rope.owner = this;
        slots.rope.push_back(&rope);
    }

    c_vehicle_logic_slot_input_bool power;
    c_vehicle_logic_slot_output_bool running;
    c_vehicle_logic_slot_input_f32 throttle;
    c_vehicle_logic_slot_output_f32 fuel_level;
    c_vehicle_logic_slot_input_composite data_in;
    c_vehicle_logic_slot_output_composite data_out;
    c_vehicle_logic_slot_input_video video_in;
    c_vehicle_logic_slot_output_video video_out;
    c_vehicle_logic_slot_input_audio audio_in;
    c_vehicle_logic_slot_output_audio audio_out;
    c_vehicle_fluid_slot fuel_line;
    c_vehicle_torque_slot shaft;
    c_vehicle_electric_slot electric;
    c_vehicle_rope_slot rope;
};

class component_names_tooltips : public test_generated_definitions
{
protected:
    // The definition is set before the ports are bound, since binding looks up the nodes of the
    // block's definition.
    void SetUp() override
    {
        localisation_register_builtin_texts(file_system);
        definition = load("signal_junction");
        block.set_definition(definition.get());
        block.bind_logic_nodes();
        block.register_slots();
    }
    // The setting is global and the charge cases turn it on. Resetting it here, which also happens
    // after a failed assertion, keeps it from reaching later tests.
    void TearDown() override { game_settings_get_game_mode_settings().infinite_batteries = false; }

    // Starts from an empty string on each call, so the result holds the current port lines and
    // nothing else.
    std::string port_lines()
    {
        mm_string lines;
        block.get_slot_tooltip(lines);
        return text(lines);
    }

    // Declared before the block, and so destroyed after it, because the block is given only a raw
    // pointer.
    std::unique_ptr<component_definition> definition;
    junction_block block;
};

TEST(tooltip_substitute_value, units_markers_are_cut_from_the_label)
{
    struct label_case
    {
        const char* label_template;
        const char* label;
    };
    // A marker runs from "$[" to "]", or to the end of the text if it is not closed, and takes the
    // character before it along. "Fuel $[x] level" loses the first space and keeps the second,
    // leaving "Fuel level". A marker at the very start has no character before it and is left in
    // place.
    const label_case cases[] = {
        {"Throttle $[units]", "Throttle"},
        {"$[a] tail", "$[a] tail"},
        {"Fuel $[x] level", "Fuel level"},
        {"Plain", "Plain"},
        {"Open $[x", "Open"},
        {"Last $[x]", "Last"},
        {"", ""},
        // The character before the marker goes, whatever it is.
        {"A$[x]B", "B"},
    };
    for (const label_case& c : cases)
    {
        SCOPED_TRACE(c.label_template);
        // The first argument becomes the last digit: kind 1 ends in ###11, and kind 0 in the check
        // below ends in ###10.
        EXPECT_EQ(text(tooltip_substitute_value(1, mm_string(c.label_template), mm_string("v"))),
                  std::string("###0") + c.label + "###1v###11");
    }
    EXPECT_EQ(text(tooltip_substitute_value(0, mm_string("Power"), mm_string("True"))), "###0Power###1True###10");
}

TEST_F(component_names_tooltips, every_bound_port_gives_a_line_with_its_live_value)
{
    ASSERT_EQ(definition->flags & c_scene_vehicle_component_dynamic_base::flag_nameable,
              c_scene_vehicle_component_dynamic_base::flag_nameable);
    block.power.value = true;
    block.throttle.value = 0.5f;
    block.fuel_level.value = 2.0f;
    block.shaft.flow = 1.5f;
    block.electric.island_charge = 0.8f;
    // An emp of 150 halves the charge, as it is scaled by 1 - emp / 300: 0.8 * 0.5 = 0.4.
    block.electric.emp = 150;
    const std::string fixed = "###0Shaft###11.500000###12###0Electric###10.400000###14###0Rope###1False###18";
    // The whole text is compared, so the composite, video and audio ports must add no line. The
    // fluid port has no network yet and shows a dash.
    EXPECT_EQ(port_lines(), "###0Power###1True###10###0Running###1False###10###0Throttle###10.500000###11"
                            "###0Fuel level###12.000000###11###0Fuel Line###1-###13" +
                                fixed);

    // A linked fluid port shows its flow per second and the network's volume.
    fluid_network network;
    // The volume is shown times 10, so 0.5 reads 5L. The flow takes a further factor of 60 to
    // become a rate per second: 0.01 * 10 * 60 = 6.0L/s.
    network.volume.vol_total = 0.5f;
    block.fuel_line.island = &network;
    block.fuel_line.flow = 0.01f;
    EXPECT_NE(port_lines().find("###0Fuel Line###16.0L/s / 5L###13"), std::string::npos);

    struct charge_case
    {
        uint32_t emp;
        bool infinite;
        const char* shown;
    };
    // At 300 the charge reaches 0, and at 1000 it stays there and does not go negative. Infinite
    // batteries override both the emp and the stored 0.8 and show a full 1.
    for (const charge_case c : {charge_case{0, false, "0.800000"}, charge_case{300, false, "0.000000"},
                                charge_case{1000, false, "0.000000"}, charge_case{1000, true, "1.000000"}})
    {
        SCOPED_TRACE(c.emp);
        block.electric.emp = c.emp;
        game_settings_get_game_mode_settings().infinite_batteries = c.infinite;
        EXPECT_NE(port_lines().find(std::string("###0Electric###1") + c.shown + "###14"), std::string::npos);
    }

    // Unbound ports have no line.
    block.power.node = nullptr;
    // The slots are not registered again: the node is looked at when the text is made, so clearing
    // it is enough to drop the line.
    block.rope.node = nullptr;
    EXPECT_EQ(port_lines().find("Power"), std::string::npos);
    EXPECT_EQ(port_lines().find("Rope"), std::string::npos);
}

TEST_F(component_names_tooltips, the_players_name_replaces_the_definitions_in_names_and_scripts)
{
    const std::string definition_name = text(definition->get_display_name());
    EXPECT_EQ(definition_name, "Signal Junction");
    mm_string name;
    block.get_display_name(name);
    EXPECT_EQ(text(name), definition_name);
    EXPECT_TRUE(block.has_properties());
    EXPECT_FALSE(block.has_custom_name());

    block.custom_name = mm_string("Pump A");
    EXPECT_TRUE(block.has_custom_name());
    // The string still holds the earlier name, so this also shows that the call replaces its
    // content and does not append.
    block.get_display_name(name);
    EXPECT_EQ(text(name), "Pump A");

    block.voxel_position = {3, -4, 5};
    c_lua_script script;
    ASSERT_TRUE(script.open(lua_library_math, {}, 1u << 20));
    lua_State* state = script.state;
    // A value already on the stack puts the new table at index 2, so a returned index that was
    // fixed at 1 would be caught.
    lua_pushnil(state);
    const int32_t table = block.push_script_data(state);
    EXPECT_EQ(table, lua_gettop(state));
    lua_getfield(state, table, "name");
    EXPECT_STREQ(lua_tostring(state, -1), "Pump A");
    // This leaves the position table on top of the stack, where the loop reads it at index -1.
    // Each pass therefore has to pop its value, or the next lookup would hit a number instead of
    // the table.
    lua_getfield(state, table, "pos");
    const char* const keys[] = {"x", "y", "z"};
    const double cells[] = {3.0, -4.0, 5.0};
    for (int i = 0; i < 3; ++i)
    {
        lua_getfield(state, -1, keys[i]);
        // The cells are whole numbers but must reach Lua as floats, which matters to scripts
        // because Lua prints 3.0 and 3 differently.
        EXPECT_FALSE(lua_isinteger(state, -1));
        EXPECT_EQ(lua_tonumber(state, -1), cells[i]);
        lua_pop(state, 1);
    }

    // Without the nameable flag the name is the definition's, and there is no panel.
    definition->flags &= ~c_scene_vehicle_component_dynamic_base::flag_nameable;
    EXPECT_FALSE(block.has_properties());
    // The custom name still holds "Pump A" at this point; without the flag it is ignored, not
    // erased.
    EXPECT_FALSE(block.has_custom_name());
    block.get_display_name(name);
    EXPECT_EQ(text(name), definition_name);
}

TEST_F(component_names_tooltips, the_panel_heads_with_the_definitions_name_and_edits_the_players)
{
    // A UI root with the widgets' sprites and the game's font, without GL.
    mm_ui ui;
    ui.fit_to_screen(16.0f / 9.0f);
    test_register_widget_sprites(ui.ctx);
    mm_resource_manager manager;
    ui.ctx.resources = &manager;
    ui.ctx.font.reset(new mm_font);
    ui.ctx.font.get()->load_bmfont(file_system, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
    c_ui_properties_builder builder;
    // The drawer has to exist before the panel is filled, and the list read below belongs to it.
    builder.create_drawer(ui);

    block.custom_name = mm_string("Pump A");
    block.populate_properties(ui.ctx, builder);
    c_ui_element_scroll_container* list = builder.drawer->scroll_container;
    // The list holds the heading and the name field, while the builder's rows count only the
    // field, hence 2 here and 1 below.
    ASSERT_EQ(list->items.size(), 2u);
    auto* heading = dynamic_cast<c_ui_element_heading*>(list->items.get(0));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(text(heading->title), "Signal Junction");
    ASSERT_EQ(builder.rows.size(), 1u);
    auto* row = dynamic_cast<c_ui_properties_element_text_string*>(builder.rows.get(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->label), "Display Name");
    // The row edits the block's own string in place, so the block has to outlive the panel.
    EXPECT_EQ(row->bound, &block.custom_name);

    // A block that cannot be named has the heading alone.
    builder.clear(ui.ctx);
    definition->flags &= ~c_scene_vehicle_component_dynamic_base::flag_nameable;
    block.populate_properties(ui.ctx, builder);
    EXPECT_EQ(builder.rows.size(), 0u);
    EXPECT_EQ(list->items.size(), 1u);
    // Locals are destroyed in reverse order, so the manager and the builder would go before the UI
    // root. Releasing here happens while both still exist.
    ui.release(ui.ctx);
}

TEST_F(component_names_tooltips, detail_above_one_adds_the_port_lines)
{
    block.custom_name = mm_string("Pump A");
    mm_string tooltip;
    block.get_tooltip(tooltip, mm_vec3{}, 1);
    EXPECT_EQ(text(tooltip), "Pump A");
    // The same string is passed again and must be overwritten, or the name would appear twice.
    block.get_tooltip(tooltip, mm_vec3{}, 2);
    // No separator is expected between name and ports, since each port line opens with its own ###
    // code.
    EXPECT_EQ(text(tooltip), "Pump A" + port_lines());
    // Without this check the comparison above would also pass if there were no port lines at all.
    EXPECT_NE(port_lines(), "");
}

} // namespace
