/*
 * Builds a component data table on a real widget root, fills it with rows, and checks where they
 * land and what they say. Rows come in one by one through the heading and entry calls, or as a
 * whole list when a block, node type or microcontroller design is shown. The layout tests compare
 * positions against the table's own row height and gap, while the content tests flatten the rows
 * into strings and compare the complete list. Palette selection is global state, so the test that
 * changes it puts it back.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_entry.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_table.h"
#include "game/logic/microprocessor_definition.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/settings/color_palettes.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/logic/logic_kind.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// The table on a real root with the game's font and the built-in texts.
class data_table_test : public widget_root_test
{
protected:
    // The base set-up has to run first, because the screen, the ui context and the files used here
    // come from it.
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        // The table is 0.5 wide, and the column positions expected further down are derived from
        // that width. The fixture keeps a plain pointer and does not delete the table itself.
        table = screen->add_child(ui.ctx, new c_ui_vehicle_component_data_table(0.0f, 0.0f, 0.5f, 0.0f));
    }

    // Adds an entry with a fixed grey capsule and white label text, so the layout tests vary just
    // the label and the value.
    c_ui_vehicle_component_data_entry* entry(const char* label, const char* value)
    {
        return table->add_entry(ui.ctx, mm_string(label), mm_string(value), 0xFF4F5152u, 0xFFFFFFFFu);
    }
    // Looks for the pointer among the table's direct children. Rows are held both in the children
    // list and in the rows list, and the clearing test needs to see both.
    bool is_child(const mm_ui_element* e) const
    {
        for (const mm_ui_element* child : table->children)
            if (child == e)
                return true;
        return false;
    }

    // Each row as "# heading" or "label=value".
    std::vector<std::string> shown() const
    {
        std::vector<std::string> out;
        for (c_ui_element_composite_ext* row : table->rows)
        {
            // The cast tells an entry from a heading. Whatever is not an entry is taken to be a
            // text element, so a third kind of row in the table would need its own branch before
            // the static_cast.
            if (auto* e = dynamic_cast<c_ui_vehicle_component_data_entry*>(row))
                out.push_back(std::string(e->label.c_str()) + "=" + e->value.c_str());
            else
                out.push_back(std::string("# ") + static_cast<c_ui_element_text*>(row)->text.c_str());
        }
        return out;
    }

    c_ui_vehicle_component_data_table* table = nullptr;
};

// Sets just the mode and the kind; the label and the position keep their defaults unless the
// caller fills them in.
component_logic_node_definition logic_node(int32_t mode, int32_t kind)
{
    component_logic_node_definition node;
    node.mode = mode;
    node.type = kind;
    return node;
}

// Rows fill two columns left to right; a heading closes a half-filled row and starts below
// it after its own gap; the height is the cursor plus the open row.
TEST_F(data_table_test, rows_fill_the_columns_and_headings_start_below_them)
{
    // Both measures are read from the table instead of being written out, so the expectations
    // follow a change of row height or gap.
    const float row = table->row_height;
    const float gap = table->gap;
    c_ui_element_text* title = table->add_heading(ui.ctx, mm_string("PROPERTIES"));
    // The y axis points up and the table grows downwards from 0, so rows have negative y. Even the
    // first heading on an empty table keeps its gap above.
    EXPECT_FLOAT_EQ(title->y, -c_ui_vehicle_component_data_table::heading_gap);
    // Nothing is added below a heading: the first row starts at the heading gap plus the text
    // height.
    const float below_title = c_ui_vehicle_component_data_table::heading_gap + title->height;

    c_ui_vehicle_component_data_entry* placed[3] = {entry("mass", "2"), entry("force", "100"), entry("power", "5")};
    // One gap is taken from the table's width before it is halved, so an entry is gap / 2 narrower
    // than its column.
    const float entry_width = (0.5f - gap) / 2.0f;
    struct expected
    {
        float x;
        float y;
    };
    // Columns start at halves of the width, 0 and 0.25. The third entry wraps to column 0, one row
    // height and one gap further down.
    const expected at[3] = {{0.0f, -below_title}, {0.25f, -below_title}, {0.0f, -(below_title + row + gap)}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(placed[i]->x, at[i].x) << i;
        EXPECT_FLOAT_EQ(placed[i]->y, at[i].y) << i;
        EXPECT_FLOAT_EQ(placed[i]->width, entry_width) << i;
    }
    // After the full first row the cursor stands at below_title + row + gap. The open row adds its
    // own height but no gap after it.
    EXPECT_FLOAT_EQ(table->height, below_title + row + gap + row) << "the half-filled row counts";

    c_ui_element_text* inputs = table->add_heading(ui.ctx, mm_string("logic inputs"));
    // The half-filled row is closed as if it were full, which makes two rows with their gaps, and
    // the heading gap is added after that.
    EXPECT_FLOAT_EQ(inputs->y, -(below_title + 2.0f * (row + gap) + c_ui_vehicle_component_data_table::heading_gap));
    EXPECT_EQ(table->current_column, 0u);
    // Headings count as rows too: two headings and three entries.
    EXPECT_EQ(table->rows.size(), 5u);
}

// An entry: the label capsule in its colour with the name over it, the value beside it in
// light grey; a value of several lines makes the row taller.
TEST_F(data_table_test, an_entry_is_a_coloured_capsule_and_its_value)
{
    // Capsule and text get different colours here, so a mix-up between the two would show.
    c_ui_vehicle_component_data_entry* e =
        table->add_entry(ui.ctx, mm_string("on/off"), mm_string("Ignition"), 0xFF3CF482u, 0xFF000000u);
    EXPECT_FLOAT_EQ(e->capsule->width, table->label_width);
    EXPECT_EQ(math_color8_to_u32(e->capsule->color), 0xFF3CF482u);
    EXPECT_STREQ(e->label_text->text.c_str(), "on/off");
    EXPECT_EQ(math_color8_to_u32(e->label_text->color), 0xFF000000u);
    // The value starts 0.025 to the right of the capsule and takes the rest of the entry's width,
    // so a wider label column leaves less room before the text wraps.
    EXPECT_FLOAT_EQ(e->value_text->x, table->label_width + 0.025f);
    EXPECT_FLOAT_EQ(e->value_text->width, e->width - 0.025f - table->label_width);
    EXPECT_EQ(math_color8_to_u32(e->value_text->color), 0xFFE6E6E6u);
    // The row height is a lower limit; a value text taller than that decides the entry's height.
    EXPECT_FLOAT_EQ(e->height, std::max(table->row_height, e->value_text->height));

    // This entry lands beside the first one and completes the row, so the table closes the row
    // straight away.
    c_ui_vehicle_component_data_entry* tall = entry("label", "a value long enough to wrap over several lines");
    EXPECT_GT(tall->height, 1.5f * e->height);
    EXPECT_FLOAT_EQ(table->current_row_height, table->row_height) << "the row closed after two entries";
    // The cursor moves on by the taller of the two entries plus one gap. With no heading above,
    // the row began at 0.
    EXPECT_FLOAT_EQ(table->y_cursor, tall->height + table->gap);
}

// Clearing has to reset the children, the rows, the height and the cursor together. If the cursor
// kept its value, the next entry would start below an empty space instead of at y 0.
TEST_F(data_table_test, clearing_removes_every_row_and_the_height)
{
    c_ui_element_text* first = table->add_heading(ui.ctx, mm_string("first"));
    c_ui_vehicle_component_data_entry* chip = entry("mass", "1");
    table->set_alpha(ui.ctx, 40);
    // An alpha set on the table reaches a row that was added before the call.
    EXPECT_EQ(first->alpha, 40);
    EXPECT_TRUE(is_child(first));
    EXPECT_TRUE(is_child(chip));
    // The two row pointers taken above are not read again after this call, since the rows no
    // longer belong to the table.
    table->clear(ui.ctx);
    EXPECT_TRUE(table->children.empty());
    EXPECT_TRUE(table->rows.empty());
    EXPECT_FLOAT_EQ(table->height, 0.0f);
    EXPECT_FLOAT_EQ(table->y_cursor, 0.0f);
    c_ui_vehicle_component_data_entry* again = entry("mass", "3");
    EXPECT_FLOAT_EQ(again->y, 0.0f);
    EXPECT_EQ(table->children.size(), 1u);
}

// The label text takes the palette's text colour for the capsule's brightness: the grey
// capsule stays in colour 19 whatever that colour is.
TEST_F(data_table_test, label_text_follows_the_capsule_brightness)
{
    // Pairs a capsule colour with the index of the palette colour its text must take.
    struct row
    {
        uint32_t capsule;
        uint32_t palette_color;
    };
    // The current palette is a pointer into the palettes array, so subtracting the array's start
    // gives the index needed to select it again at the end.
    const int32_t kept = int32_t(color_palettes_get().current.load() - color_palettes_get().palettes);
    for (int32_t palette = 0; palette < accessibility_palette_count; ++palette)
    {
        color_palettes_select(palette);
        const c_color_palette& p = *color_palettes_get().current.load();
        // The dark grey and black take colour 19, white and pure green take colour 18. Green is
        // here because it counts as bright although two of its three channels are zero.
        for (const row& r : {row{0xFF4F5152u, 19}, row{0xFFFFFFFFu, 18}, row{0xFF000000u, 19}, row{0xFF00FF00u, 18}})
            EXPECT_EQ(color_palettes_text_color_on(r.capsule), p.colors[r.palette_color]) << palette << r.capsule;
    }
    // The selection is shared by the whole program, so leaving the last palette active would carry
    // over into other tests. A failed EXPECT does not leave the function, so this line is still
    // reached.
    color_palettes_select(kept);
}

// The mass keeps two decimals only below 0.99; a train's format counts its body's tonne.
TEST_F(data_table_test, a_block_shows_its_mass_with_the_decimals_it_needs)
{
    // Whole 2.0 prints without decimals and 2.5 with one. At 0.99 the two-decimal format no longer
    // applies, so one decimal rounds it to 1.0.
    struct row
    {
        int32_t type;
        float mass;
        const char* text;
    };
    // A train of 0.3 would print as 0.30 by its own mass. Counting one more tonne gives 1.3, which
    // selects one decimal, while the number shown is still 0.3.
    for (const row& r : {row{0, 2.0f, "2"}, row{0, 2.5f, "2.5"}, row{0, 0.25f, "0.25"}, row{0, 0.99f, "1.0"},
                         row{vehicle_component_type_train, 0.3f, "0.3"}})
    {
        component_definition d;
        d.type = r.type;
        d.mass = r.mass;
        // The table is not cleared between rounds, so the full comparison also proves that showing
        // a block replaces the rows of the block before.
        table->show_component_definition(ui.ctx, &d);
        EXPECT_EQ(shown(), (std::vector<std::string>{"# PROPERTIES", std::string("mass=") + r.text})) << r.mass;
    }
}

// Each type that has a figure shows it after the mass, both types of a pair alike; a multibody
// without a motor and any other type show the mass alone.
TEST_F(data_table_test, each_type_shows_its_own_figure_after_the_mass)
{
    // Holds a type with its flags and the rows expected after the mass.
    struct row
    {
        int32_t type;
        uint32_t flags;
        std::vector<std::string> figures;
    };
    // The two multibody rows differ just in flag 0x100, and with it the motor's force and speed
    // appear.
    const row rows[] = {
        {vehicle_component_type_force_emitter, 0, {"force=11"}},
        {vehicle_component_type_engine, 0, {"power=22"}},
        {vehicle_component_type_jet_engine, 0, {"power=22"}},
        {vehicle_component_type_light, 0, {"range=33"}},
        {vehicle_component_type_dynamic_light, 0, {"range=33"}},
        {vehicle_component_type_multibody, 0x100u, {"motor=44", "motorspeed=55"}},
        {vehicle_component_type_multibody, 0, {}},
        {vehicle_component_type_train, 0, {}},
    };
    // The definition carries every figure whatever its type, and all the numbers differ. A figure
    // taken from the wrong field, or shown for the wrong type, therefore changes the list.
    for (const row& r : rows)
    {
        component_definition d;
        d.type = r.type;
        d.flags = r.flags;
        d.mass = 2.0f;
        d.force_emitter_max_force = 11.0f;
        d.engine_max_force = 22.0f;
        d.light_range = 33.0f;
        d.max_motor_force = 44.0f;
        d.max_motor_speed = 55.0f;
        table->show_component_definition(ui.ctx, &d);
        std::vector<std::string> expected{"# PROPERTIES", "mass=2"};
        expected.insert(expected.end(), r.figures.begin(), r.figures.end());
        EXPECT_EQ(shown(), expected) << "type " << r.type;
        for (c_ui_element_composite_ext* shown_row : table->rows)
        {
            // Headings have no label colour and are skipped; the mass and the type figures share
            // one grey.
            if (auto* e = dynamic_cast<c_ui_vehicle_component_data_entry*>(shown_row))
            {
                EXPECT_EQ(e->label_color, 0xFF4F5152u) << e->label.c_str();
            }
        }
    }
}

// Type figures, then signal inputs, signal outputs and connections under their headings, in
// list order; a kind without nodes has no heading, and showing nothing leaves no rows.
TEST_F(data_table_test, a_block_lists_its_figures_and_ports_by_kind)
{
    // The nodes are added out of display order on purpose: an output, a connection, then another
    // connection. The grouping must come from the table, not from the list.
    component_definition d;
    // The file name becomes part of the port texts: node 1 of this block is expected as
    // def_test_motor_node_1_label. The number is the node's place in the whole list, not within
    // its group.
    d.file_name = mm_string("test_motor");
    d.type = vehicle_component_type_multibody;
    d.flags = 0x100u;
    d.mass = 3.0f;
    d.max_motor_force = 250.0f;
    d.max_motor_speed = 12.0f;
    d.logic_nodes.push_back(logic_node(logic_node_mode_output, logic_node_type_number));
    d.logic_nodes.push_back(logic_node(logic_node_mode_input, logic_node_type_electric));
    d.logic_nodes.push_back(logic_node(logic_node_mode_output, logic_node_type_torque));
    table->show_component_definition(ui.ctx, &d);
    // The expected names come from the same lookup the program offers, so the test does not depend
    // on their wording. The std::string copies the characters before the temporary goes away.
    const std::string number = logic_kind_get_name(logic_node_type_number).c_str();
    const std::string electric = logic_kind_get_name(logic_node_type_electric).c_str();
    const std::string torque = logic_kind_get_name(logic_node_type_torque).c_str();
    EXPECT_EQ(shown(), (std::vector<std::string>{"# PROPERTIES", "mass=3", "motor=250", "motorspeed=12",
                                                 "# logic outputs", number + "=def_test_motor_node_0_label",
                                                 "# connections", electric + "=def_test_motor_node_1_label",
                                                 torque + "=def_test_motor_node_2_label"}));
    // Row 5 is the first port: heading, mass, motor and motorspeed fill 0 to 3, and the outputs
    // heading is 4.
    auto* port = static_cast<c_ui_vehicle_component_data_entry*>(table->rows.get(5));
    EXPECT_EQ(port->label_color, logic_kind_get_color(logic_node_type_number));
    // A port's text colour is worked out from its capsule colour, so it stays readable on the
    // colour of any kind.
    EXPECT_EQ(port->label_text_color, color_palettes_text_color_on(port->label_color));

    table->show_component_definition(ui.ctx, nullptr);
    EXPECT_TRUE(table->children.empty());
}

// Every node kind in both modes: on/off, number, composite, video and audio are signals, listed
// by mode; torque, fluid, electric and rope are connections, listed together in list order.
TEST_F(data_table_test, each_node_kind_goes_under_its_own_heading)
{
    // Type and mass keep their defaults, which gives a mass row of 1 and no type figure.
    component_definition d;
    d.file_name = mm_string("test_kinds");
    // Nine kinds in two modes make 18 nodes. Inputs take indices 0 to 8 and outputs 9 to 17, so
    // index % 9 gives the kind back.
    for (int32_t mode : {logic_node_mode_input, logic_node_mode_output})
        for (int32_t kind = logic_node_type_on_off; kind <= logic_node_type_rope; ++kind)
            d.logic_nodes.push_back(logic_node(mode, kind));
    table->show_component_definition(ui.ctx, &d);
    // Builds the expected row for a node from its kind, which gives the name, and its list index,
    // which gives the label.
    auto port = [](int32_t kind, uint32_t index) {
        return std::string(logic_kind_get_name(kind).c_str()) + "=def_test_kinds_node_" + std::to_string(index) +
               "_label";
    };
    std::vector<std::string> expected = {"# PROPERTIES", "mass=1", "# logic inputs"};
    for (int32_t kind : {0, 1, 5, 6, 7})
        expected.push_back(port(kind, uint32_t(kind)));
    expected.push_back("# logic outputs");
    // Outputs start at index 9, so the output of kind 5 is node 14.
    for (int32_t kind : {0, 1, 5, 6, 7})
        expected.push_back(port(kind, 9 + uint32_t(kind)));
    expected.push_back("# connections");
    // Connections ignore the mode: inputs 2, 3, 4 and 8 come before outputs 11, 12, 13 and 17
    // under a single heading. Index 17, for example, is kind 8.
    for (uint32_t index : {2u, 3u, 4u, 8u, 11u, 12u, 13u, 17u})
        expected.push_back(port(int32_t(index % 9), index));
    EXPECT_EQ(shown(), expected);
}

// A node type has neither a properties heading nor a mass, while a design has both. In either case
// the port's own label is shown, not a text key built from a file name.
TEST_F(data_table_test, node_types_and_designs_list_their_ports)
{
    microprocessor_node_description node_type;
    node_type.add_output("Result", logic_node_type_number);
    table->show_node_type(ui.ctx, &node_type);
    const std::string number = logic_kind_get_name(logic_node_type_number).c_str();
    EXPECT_EQ(shown(), (std::vector<std::string>{"# logic outputs", number + "=Result"}));

    // A design of 3 x 2 cells weighs 6; a port off its footprint is left out.
    microprocessor_definition design;
    design.width = 3;
    design.length = 2;
    // With a width of 3 the cells run from x 0 to 2, so the port at x 5 is dropped and the ones at
    // 0 and 1 stay. Mode 0 is listed under the outputs.
    const struct
    {
        const char* label;
        int32_t mode;
        int32_t x;
    } ports[3] = {{"Speed", logic_node_mode_input, 0}, {"Lost", logic_node_mode_input, 5}, {"Out", 0, 1}};
    for (const auto& p : ports)
    {
        auto* io = new microprocessor_io_node;
        io->node = logic_node(p.mode, logic_node_type_number);
        io->node.label = mm_string(p.label);
        io->node.position = {p.x, 0, 0};
        design.nodes.push_back(io);
    }
    table->show_microcontroller(ui.ctx, &design);
    EXPECT_EQ(shown(), (std::vector<std::string>{"# properties", "mass=6", "# logic inputs", number + "=Speed",
                                                 "# logic outputs", number + "=Out"}));
}

} // namespace
