/*
 * Builds seats from two generated definitions, without a vehicle around them, and checks their
 * ports, records, script table and label texts. The record tests run a chain: a seat is written as
 * XML, read into a second seat, that one is written as bytes, and a third seat read from those has
 * to write the first XML again, so a loss in either form shows. Label texts depend on the
 * registered ui services, which one test swaps for a stub and has to unregister before the stub
 * dies.
 */
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"
#include "support/ui_widget_sprites.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Each action shows as "<name>", so a label shows which actions it asked for.
class named_bindings : public mm_ui_services
{
public:
    mm_string get_text(uint32_t id) const override { return mm_string(("#" + std::to_string(id)).c_str()); }
    // Answers true for every name, so a label that asks for an action gets a binding. One that
    // shows none therefore never used an action, as "Axis 5" does below.
    bool get_action_binding_text(const mm_string& name, mm_string& out) const override
    {
        out = mm_string(("<" + text_of(name) + ">").c_str());
        return true;
    }
    bool is_action_pad_button(const mm_string&, int32_t, uint32_t) const override { return false; }
};

class seat_keys : public test_generated_definitions
{
protected:
    void SetUp() override
    {
        // The panel test expects text 530 to read "Controls", so the built-in texts have to be
        // registered before a test body runs.
        localisation_register_builtin_texts(file_system);
        definition = load("seat");
        passenger = load("passenger_seat");
    }

    // Each call gives the caller a new seat of its own, so a test can write one and read into
    // others without sharing state between them.
    std::unique_ptr<c_scene_vehicle_component_seat> make_seat() const
    {
        return make_component<c_scene_vehicle_component_seat>(*definition);
    }

    // The texts of every heading the seat's panel shows.
    std::vector<std::string> panel_headings(c_scene_vehicle_component_seat& seat)
    {
        // Works on a ui of its own, so two seats' panels can be listed one after the other. Only
        // the direct items of the drawer's scroll container are looked at: the cast gives null for
        // an item that is no heading, which is skipped, and a heading nested deeper would not be
        // found.
        mm_ui ui;
        ui.fit_to_screen(16.0f / 9.0f);
        test_register_widget_sprites(ui.ctx);
        mm_resource_manager manager;
        ui.ctx.resources = &manager;
        ui.ctx.font.reset(new mm_font);
        ui.ctx.font.get()->load_bmfont(file_system, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        c_ui_properties_builder builder;
        builder.create_drawer(ui);
        seat.populate_properties(ui.ctx, builder);
        std::vector<std::string> headings;
        c_ui_element_scroll_container* list = builder.drawer->scroll_container;
        for (uint32_t i = 0; i < list->items.size(); ++i)
            if (auto* heading = dynamic_cast<c_ui_element_heading*>(list->items.get(i)))
                headings.push_back(text_of(heading->title));
        // The context points at manager, which is declared after ui and so is destroyed before it.
        // The release has to come while manager still exists.
        ui.release(ui.ctx);
        return headings;
    }

    // Held by the fixture so that they outlive the seats a test body makes from them.
    std::unique_ptr<component_definition> definition;
    std::unique_ptr<component_definition> passenger;
};

// The slots by index: 0 and 1 look, 2 to 9 axes, 10 seated, 11 trigger, 12 to 59 hotkeys, 60
// composite, 61 and 62 audio in and out. A port moved within this order fails at its own index.
TEST_F(seat_keys, a_full_seat_binds_every_port_in_the_listed_order)
{
    auto seat = make_seat();
    ASSERT_TRUE(seat->has_controls());
    // Stops the test on a wrong count, since the checks below index up to slot 62.
    ASSERT_EQ(seat->get_logic_slot_count(), 2u + 8u + 2u + 48u + 3u);
    uint32_t n = 0;
    for (c_vehicle_logic_slot* port : {static_cast<c_vehicle_logic_slot*>(&seat->look_outputs[0]),
                                       static_cast<c_vehicle_logic_slot*>(&seat->look_outputs[1])})
        EXPECT_EQ(seat->get_logic_slot(n++), port);
    for (auto& axis : seat->axis_outputs)
        EXPECT_EQ(seat->get_logic_slot(n++), &axis);
    EXPECT_EQ(seat->get_logic_slot(n++), &seat->seated_output);
    EXPECT_EQ(seat->get_logic_slot(n++), &seat->trigger_output);
    for (auto& hotkey : seat->hotkey_outputs)
        EXPECT_EQ(seat->get_logic_slot(n++), &hotkey);
    EXPECT_EQ(seat->get_logic_slot(n++), &seat->composite_output);
    EXPECT_EQ(seat->get_logic_slot(n++), &seat->audio_input);
    EXPECT_EQ(seat->get_logic_slot(n++), &seat->audio_output);
    // By now n has counted all 63 slots. A null node would mean that the definition has no node
    // for that port.
    for (uint32_t i = 0; i < n; ++i)
        EXPECT_NE(seat->get_logic_slot(i)->node, nullptr) << i;
    // Labels count from 1 and the arrays from 0, so the last hotkey, index 47, is "Hotkey 48".
    EXPECT_EQ(text_of(seat->axis_outputs[0].node->label), "Axis 1");
    EXPECT_EQ(text_of(seat->hotkey_outputs[47].node->label), "Hotkey 48");
}

// The passenger definition gives nodes to the two look outputs alone. The other outputs stay
// unbound, and with them the seat loses its controls and their part of the panel.
TEST_F(seat_keys, two_number_outputs_make_a_passenger_seat_without_controls)
{
    auto seat = make_component<c_scene_vehicle_component_seat>(*passenger);
    ASSERT_NE(seat, nullptr);
    EXPECT_NE(seat->look_outputs[0].node, nullptr);
    EXPECT_NE(seat->look_outputs[1].node, nullptr);
    for (const auto& axis : seat->axis_outputs)
        EXPECT_EQ(axis.node, nullptr);
    EXPECT_EQ(seat->seated_output.node, nullptr);
    EXPECT_EQ(seat->trigger_output.node, nullptr);
    EXPECT_FALSE(seat->has_controls());

    const std::string controls = text_of(localisation_get_text(530));
    // Without this, a text that came back different would let the count of 0 below pass for the
    // wrong reason.
    ASSERT_EQ(controls, "Controls");
    const std::vector<std::string> headings = panel_headings(*seat);
    EXPECT_EQ(std::count(headings.begin(), headings.end(), controls), 0);
    // The counterpart: a full seat's panel does have the heading, which proves that the helper can
    // find it.
    const std::vector<std::string> full = panel_headings(*make_seat());
    EXPECT_EQ(std::count(full.begin(), full.end(), controls), 1);
    EXPECT_EQ(std::count(full.begin(), full.end(), "Trim"), 1);
}

TEST_F(seat_keys, a_push_hotkey_with_a_label_survives_xml_binary_xml)
{
    auto seat = make_seat();
    const std::string plain = component_xml(*seat, test_design_flags);
    EXPECT_EQ(plain.find("hotkey_"), std::string::npos) << "a default seat writes none of the pairs:\n" << plain;
    EXPECT_EQ(plain.find("control_mode_"), std::string::npos);
    // Read back, the defaults make no settings block, in either form.
    auto plain_from_xml = make_seat();
    ASSERT_TRUE(read_component_xml(*plain_from_xml, plain, test_design_flags));
    auto plain_from_bytes = make_seat();
    ASSERT_TRUE(read_component_bytes(*plain_from_bytes, component_bytes(*seat, test_design_flags), test_design_flags));
    // Comparing values could not show this, because a block full of defaults reads the same as no
    // block.
    EXPECT_FALSE(plain_from_xml->keeps_control_settings());
    EXPECT_FALSE(plain_from_bytes->keeps_control_settings());

    seat->controls_for_write().hotkey_modes[3] = c_scene_vehicle_component_seat::hotkey_mode_push;
    seat->controls_for_write().hotkey_labels[3] = mm_string("Flaps");
    seat->controls_for_write().axis_labels[1] = mm_string("Pitch");
    seat->controls_for_write().trigger_label = mm_string("Fire");
    seat->ai_type = c_scene_vehicle_component_seat::ai_type_gunner;
    seat->hat_mesh = hat_mesh_heli_helmet;
    seat->axis_sensitivity[2] = 0.5f;
    seat->trim_displays[1] = c_editable_float::construct_from_value(0.25f);
    const std::string xml = component_xml(*seat, test_design_flags);
    // Attribute names use the array index, unlike the port labels: entry 3 is written as hotkey_3,
    // though its label would count it as 4. The value 1 is the push mode.
    EXPECT_NE(xml.find("hotkey_3=\"1\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("hotkey_3_label=\"Flaps\""), std::string::npos) << xml;
    // Only entries that differ from the defaults are written. The search also matches hotkey_20 to
    // hotkey_29, so none of those may appear either.
    EXPECT_EQ(xml.find("hotkey_2"), std::string::npos) << xml;

    auto from_xml = make_seat();
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_design_flags));
    auto from_bytes = make_seat();
    // The bytes come from the seat read from XML, not from the first one, so the comparison below
    // covers both forms in one go.
    ASSERT_TRUE(read_component_bytes(*from_bytes, component_bytes(*from_xml, test_design_flags), test_design_flags));
    EXPECT_EQ(component_xml(*from_bytes, test_design_flags), xml);
    EXPECT_EQ(from_bytes->controls().hotkey_modes[3], c_scene_vehicle_component_seat::hotkey_mode_push);
    EXPECT_EQ(from_bytes->controls().axis_labels[1], mm_string("Pitch"));
    EXPECT_EQ(from_bytes->trim_displays[1].value, 0.25f);
    // The record was given the trim as its display value. The live trim is checked only after this
    // call, which has to carry the 0.25 over.
    from_bytes->apply_initial_state();
    EXPECT_EQ(from_bytes->trims[1], 0.25f);
}

// Read over a seat that keeps settings of its own, a file's settings replace all of them:
// those it leaves out read as the defaults, those it holds (as attributes or as child
// elements' texts) are taken.
TEST_F(seat_keys, xml_settings_read_over_kept_ones_replace_them_all)
{
    const std::string plain = component_xml(*make_seat(), test_design_flags);
    // The first '>' ends the root's start tag: attributes go in just before it, child elements
    // just after it.
    const std::size_t tag_end = plain.find('>');
    ASSERT_NE(tag_end, std::string::npos);
    // If the root closed itself with "/>", the inserted child would land outside the element.
    ASSERT_NE(plain[tag_end - 1], '/') << plain;
    std::string child = plain;
    child.insert(tag_end + 1, "<hotkey_5>1</hotkey_5>");
    std::string attribute = plain;
    attribute.insert(tag_end, " control_mode_2_label=\"Yaw\"");
    std::string trigger_only = plain;
    trigger_only.insert(tag_end, " trigger_label=\"Fire\"");

    struct case_t
    {
        const std::string* xml;
        int32_t hotkey_5;
        const char* axis_2_label;
        const char* trigger_label;
    };
    const case_t cases[] = {
        {&plain, c_scene_vehicle_component_seat::hotkey_mode_toggle, "", ""},
        {&child, c_scene_vehicle_component_seat::hotkey_mode_push, "", ""},
        {&attribute, c_scene_vehicle_component_seat::hotkey_mode_toggle, "Yaw", ""},
        {&trigger_only, c_scene_vehicle_component_seat::hotkey_mode_toggle, "", "Fire"},
    };
    for (const case_t& c : cases)
    {
        // A new seat for each case, filled with values that no case's file holds, so whatever is
        // left of them afterwards was not replaced.
        auto seat = make_seat();
        seat->controls_for_write().hotkey_modes[0] = c_scene_vehicle_component_seat::hotkey_mode_push;
        seat->controls_for_write().hotkey_labels[0] = mm_string("Old");
        seat->controls_for_write().axis_labels[2] = mm_string("Old");
        seat->controls_for_write().trigger_label = mm_string("Old");
        seat->controls_for_write().trigger_mode = c_scene_vehicle_component_seat::hotkey_mode_push;
        ASSERT_TRUE(read_component_xml(*seat, *c.xml, test_design_flags)) << *c.xml;
        const auto& settings = seat->controls();
        // No case sets hotkey 0 or the trigger mode, so these are back at the defaults each time.
        // The last three checks follow the case's row.
        EXPECT_EQ(settings.hotkey_modes[0], c_scene_vehicle_component_seat::hotkey_mode_toggle) << *c.xml;
        EXPECT_EQ(settings.hotkey_labels[0], mm_string()) << *c.xml;
        EXPECT_EQ(settings.trigger_mode, c_scene_vehicle_component_seat::hotkey_mode_toggle) << *c.xml;
        EXPECT_EQ(int32_t(settings.hotkey_modes[5]), c.hotkey_5) << *c.xml;
        EXPECT_EQ(settings.axis_labels[2], mm_string(c.axis_2_label)) << *c.xml;
        EXPECT_EQ(settings.trigger_label, mm_string(c.trigger_label)) << *c.xml;
    }
}

TEST_F(seat_keys, every_axis_and_look_value_keeps_its_own_state_in_both_forms)
{
    auto seat = make_seat();
    for (uint32_t i = 0; i < 8; ++i)
    {
        // Each array has its own factor and each index its own value: index 1 holds 0.2, -0.1 and
        // 0.125. An entry read into the wrong place therefore shows. Most of these are not exact
        // in binary, so the XML has to write enough digits to give back the same float.
        seat->axis_values[i] = 0.1f * float(i + 1);
        seat->axis_inputs[i] = -0.05f * float(i + 1);
        seat->axis_outputs[i].value = 0.0625f * float(i + 1);
    }
    seat->look[0] = 0.25f;
    seat->look[1] = -0.5f;
    seat->trims[3] = 0.125f;
    seat->hotkey_outputs[40].value = true;
    const std::string xml = component_xml(*seat, test_all_flags);

    auto from_xml = make_seat();
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    auto from_bytes = make_seat();
    ASSERT_TRUE(read_component_bytes(*from_bytes, component_bytes(*from_xml, test_all_flags), test_all_flags));
    // The second copy was written from the first, so a value wrong only there was lost in the
    // binary form.
    for (const auto* copy : {from_xml.get(), from_bytes.get()})
    {
        for (uint32_t i = 0; i < 8; ++i)
        {
            EXPECT_EQ(copy->axis_values[i], seat->axis_values[i]) << i;
            EXPECT_EQ(copy->axis_inputs[i], seat->axis_inputs[i]) << i;
            EXPECT_EQ(copy->axis_outputs[i].value, seat->axis_outputs[i].value) << i;
        }
        EXPECT_EQ(copy->look[0], 0.25f);
        EXPECT_EQ(copy->look[1], -0.5f);
        EXPECT_EQ(copy->trims[3], 0.125f);
        EXPECT_TRUE(copy->hotkey_outputs[40].value);
    }
    EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);
}

TEST_F(seat_keys, an_empty_seat_tells_scripts_the_unsigned_forms_of_nobody)
{
    auto seat = make_seat();
    lua_State* state = luaL_newstate();
    // The fields are read through this index while each lua_getfield leaves another value on the
    // stack, so it has to count from the bottom; one relative to the top would shift.
    const int32_t table = seat->push_script_data(state);
    lua_getfield(state, table, "seated_id");
    EXPECT_TRUE(lua_isinteger(state, -1));
    // All bits set in 32 bits, and in 16 bits for the peer below. Pushed as signed numbers both
    // would arrive as -1.
    EXPECT_EQ(lua_tointeger(state, -1), 4294967295);
    lua_getfield(state, table, "seated_peer_id");
    EXPECT_TRUE(lua_isinteger(state, -1));
    EXPECT_EQ(lua_tointeger(state, -1), 65535);
    lua_getfield(state, table, "name");
    EXPECT_TRUE(lua_isstring(state, -1)) << "the base fields come first";
    lua_close(state);
}

TEST_F(seat_keys, labels_show_key_bindings_where_the_actions_have_keys)
{
    named_bindings bindings;
    ui_services_register(&bindings);
    auto seat = make_seat();
    seat->controls_for_write().hotkey_labels[5] = mm_string("Lights");
    seat->controls_for_write().hotkey_labels[6] = mm_string("Horn");
    seat->controls_for_write().axis_labels[0] = mm_string("Steer");
    seat->controls_for_write().axis_labels[5] = mm_string("Crane");
    seat->controls_for_write().trigger_label = mm_string("Fire");
    // The texts are made while the stub is registered, and kept as strings. Numbers in them are
    // the index plus one. Passing true leaves the binding out even where there is an action, an
    // axis or hotkey without an action falls back to its plain name, and an empty label gives an
    // empty text.
    const struct
    {
        mm_string text;
        std::string expected;
    } cases[] = {
        {seat->hotkey_hud_label(6, false), "[Button 7] Horn"},
        {seat->hotkey_hud_label(5, false), "[<action_hotkey_6>] Lights"},
        {seat->hotkey_hud_label(5, true), "[Button 6] Lights"},
        {seat->hotkey_hud_label(0, false), ""},
        {seat->axis_hud_label(0, false), "[<action_left>]/[<action_right>] Steer"},
        {seat->axis_hud_label(0, true), "[axis 1]  Steer"},
        {seat->axis_hud_label(5, false), "[axis 6]  Crane"},
        {seat->axis_hud_label(1, false), ""},
        {seat->trigger_hud_label(false), "[<action_trigger>] Fire"},
        {seat->trigger_hud_label(true), "[Trigger] Fire"},
        {seat->axis_property_label(3), "Axis 4 [<action_throttle_up>]/[<action_throttle_down>]"},
        {seat->axis_property_label(4), "Axis 5"},
        {seat->hotkey_property_label(11), "Hotkey 12 [<action_hotkey_12>]"},
    };
    // Comes before the checks because the stub is a local: the registered pointer must not outlive
    // it, and the finished texts no longer need it.
    ui_services_register(nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(text_of(c.text), c.expected);
}

} // namespace
