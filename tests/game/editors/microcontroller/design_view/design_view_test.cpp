/*
 * Checks the microcontroller design view in both directions: what it shows of a definition, and
 * what its widgets write back. The view belongs to the real sub-editor, so a typical test changes
 * the definition or a widget, lets the editor's UI root step, and reads the other side. Text,
 * sizes and symbol reach the definition in such a step, while a dragged node button moves its node
 * at once. Some tests call a widget's handlers directly; others send the cursor through the UI
 * root and first need the layout fitted to the screen and settled.
 */
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scrollbar.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"
#include "game/editors/microcontroller/design_view/designer.h"
#include "game/editors/microcontroller/design_view/logic_node_button.h"
#include "game/editors/microcontroller/design_view/logic_node_list_entry.h"
#include "game/editors/microcontroller/design_view/microprocessor_footprint.h"
#include "game/editors/microcontroller/design_view/symbol_editor.h"
#include "game/editors/microcontroller/design_view/tab_logic.h"
#include "game/editors/microcontroller/design_view/tab_properties.h"
#include "game/editors/microcontroller/design_view/tab_symbol.h"
#include "game/editors/microcontroller/design_view/warning_text.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tooltip_content.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include "support/microprocessor_editor_fixture.h"
#include "support/ui_pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using design_view_type = c_ui_vehicle_editor_microprocessor_design_view;
using entry_type = design_view_type::logic_node_list_entry;
using editor_type = design_view_type::tab_symbol::symbol_editor;
using button_type = design_view_type::designer::logic_node_button;

// The sub-editor's own design view on the vehicle editor's UI, shown as the design mode
// shows it, stepped by the editor's UI root.
class design_view_test : public microprocessor_editor_test
{
protected:
    void SetUp() override
    {
        microprocessor_editor_test::SetUp();
        sub_editor.set_view(1);
    }

    design_view_type& view() { return *sub_editor.interface->design_view; }
    microprocessor_definition& design() { return sub_editor.definition; }
    mm_platform& platform() { return world().platform; }

    void steps(uint32_t count)
    {
        // The root steps only once a step's time has passed on its clock.
        for (uint32_t i = 0; i < count; ++i)
        {
            // Putting the last update 17 ms into the past makes the next one due at once, so
            // steps(60) needs no real waiting.
            editor->ui.last_update_ms = editor->ui.clock_ms() - 17;
            editor->ui.update(platform());
        }
    }

    // A new input or output at a cell, its row and button rebuilt as the add command does.
    microprocessor_io_node& add_node(int32_t x, int32_t z, int32_t type = 0)
    {
        // Cell and type are set before the view is told, so the row and button are built from the
        // final values. Tests keep the returned reference while adding more nodes, and so rely on
        // a node staying at its address.
        microprocessor_io_node& node = design().add_io_node();
        node.node.position = {x, 0, z};
        node.node.type = type;
        view().add_logic_node(ctx(), &node);
        return node;
    }

    // Rows and buttons stand in the same order: the same index in both gives the row and the
    // button of one node.
    const mm_queue<entry_type*>& rows() { return view().logic_page->entries; }
    const mm_queue<button_type*>& buttons() { return view().schematic->footprint->node_buttons; }
    editor_type& symbol() { return *view().symbol_page->editor; }
    std::string name_text() { return view().properties_page->name_box->editbox->get_text().c_str(); }
    std::string description_text()
    {
        return view().properties_page->description_box->editbox->get_text().c_str();
    }
    float width_value() { return view().properties_page->width_slider->slider->get_value(); }
    float length_value() { return view().properties_page->length_slider->slider->get_value(); }
    std::string warning_line() { return view().schematic->warning->text->text.c_str(); }
};

TEST_F(design_view_test, a_loaded_design_beyond_the_widgets_is_shown_cut_and_written_back_cut)
{
    // A design file may hold a footprint up to the block's limit and texts of any length.
    design().width = 9;
    design().length = 3;
    design().name = mm_string(std::string(140, 'N').c_str());
    microprocessor_io_node& node = design().add_io_node();
    node.node.label = mm_string(std::string(200, 'L').c_str());
    view().reload(ctx());
    // The width slider ends at 6, so 9 is shown as 6, while a length of 3 fits and stays. The
    // row's name box has cut its 200 characters to 128 already, before any step.
    EXPECT_EQ(width_value(), 6.0f);
    EXPECT_EQ(length_value(), 3.0f);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows().get(0)->name_box->get_text().length, 128u);

    // One step writes the widgets' values back, so the definition itself is cut although nobody
    // touched a widget.
    steps(1);
    EXPECT_EQ(design().width, 6u);
    EXPECT_EQ(design().length, 3u);
    EXPECT_EQ(design().name.length, 128u);
    EXPECT_EQ(node.node.label, mm_string(std::string(128, 'L').c_str()));
}

TEST_F(design_view_test, typing_into_a_row_renames_its_node_in_the_same_step)
{
    microprocessor_io_node& node = add_node(0, 0);
    c_ui_element_editbox::editbox_content& box = *rows().get(0)->name_box->content;
    box.set_text(ctx(), mm_string("Gear"));
    // The character lands behind the text just set, and a single step is enough to carry the box
    // into the node's label.
    box.on_char(ctx(), editor->ui.commands, 'Z');
    steps(1);
    EXPECT_STREQ(node.node.label.c_str(), "GearZ");
}

TEST_F(design_view_test, clear_and_refresh_on_an_unchanged_design_give_the_same_rows_buttons_and_symbol)
{
    add_node(0, 0);
    add_node(1, 0, 1);
    add_node(1, 1, 5);
    // Bits 0 and 15 of the first row and bits 4 to 7 of the last: a pattern at the edges, where a
    // shifted or mirrored rebuild would show.
    design().symbol[0] = 0x8001u;
    design().symbol[15] = 0x00f0u;
    view().reload(ctx());

    // Records which nodes the rows and then the buttons point at, and the 16 symbol words. Three
    // nodes give 3 + 3 = 6 pointers, and comparing them proves the same nodes in the same order
    // even though the widgets were rebuilt.
    auto snapshot = [&] {
        std::vector<const void*> shown;
        for (entry_type* row : rows())
            shown.push_back(row->node);
        for (button_type* button : buttons())
            shown.push_back(button->node);
        std::vector<uint32_t> words(symbol().pixels, symbol().pixels + 16);
        return std::make_pair(shown, words);
    };
    const auto before = snapshot();
    ASSERT_EQ(before.first.size(), 6u);
    EXPECT_EQ(before.second[0], 0x8001u);

    // Empties the widgets but leaves the definition alone. No step may run before the refresh,
    // since a step writes widgets back and would put the reset name and sizes into the design.
    view().clear(ctx());
    EXPECT_EQ(rows().size(), 0u);
    EXPECT_EQ(buttons().size(), 0u);
    EXPECT_EQ(view().logic_page->node_list->items.size(), 0u);
    view().refresh_from_definition(ctx());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(view().logic_page->node_list->items.size(), 3u);
}

TEST_F(design_view_test, removing_nodes_keeps_the_order_and_the_last_removal_frees_the_rows)
{
    microprocessor_io_node& a = add_node(0, 0);
    microprocessor_io_node& b = add_node(1, 0);
    microprocessor_io_node& c = add_node(0, 1);
    view().remove_logic_node(ctx(), b.id);
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows().get(0)->node, &a);
    EXPECT_EQ(rows().get(1)->node, &c);
    EXPECT_EQ(buttons().get(0)->node, &a);
    EXPECT_EQ(buttons().get(1)->node, &c);
    // The second row moved up into the gap.
    EXPECT_FLOAT_EQ(rows().get(1)->y, -(entry_type::row_height + design_view_type::tab_logic::list_spacing));

    // An id that no row has changes nothing.
    view().remove_logic_node(ctx(), 12345);
    EXPECT_EQ(rows().size(), 2u);

    view().remove_logic_node(ctx(), a.id);
    view().remove_logic_node(ctx(), c.id);
    EXPECT_EQ(rows().size(), 0u);
    // The last removal gives up the queue's storage as well, so the addition below has to start
    // from nothing.
    EXPECT_EQ(rows().get_capacity(), 0u);
    EXPECT_EQ(buttons().size(), 0u);
    EXPECT_EQ(view().logic_page->node_list->content_height, 0.0f);

    add_node(2, 2);
    steps(1);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(buttons().size(), 1u);
}

TEST_F(design_view_test, the_type_list_offers_the_port_kinds_and_keeps_its_choice_for_others)
{
    microprocessor_io_node& node = add_node(0, 0, 6);
    view().select_tab(1);
    entry_type& row = *rows().get(0);
    std::vector<int32_t> offered;
    for (e_logic_node_type type : row.type_list->values)
        offered.push_back(type);
    EXPECT_EQ(offered, (std::vector<int32_t>{0, 1, 5, 6, 7}));
    // The index counts list entries, not types: entry 2 is type 5, because 2, 3 and 4 are not
    // offered.
    EXPECT_EQ(row.type_list->labels.get(2), logic_kind_get_name(5));
    std::vector<int32_t> modes;
    for (e_logic_node_mode mode : row.mode_list->values)
        modes.push_back(mode);
    EXPECT_EQ(modes, (std::vector<int32_t>{1, 0}));

    // Electric is a physical link: the list stays on video.
    node.node.type = logic_node_type_electric;
    node.node.mode = logic_node_mode_input;
    // Shows the changed node in the same row. The list has no entry for electric and keeps the
    // choice it had; the icon takes its colour from that choice, while its sprite follows the
    // node's direction.
    row.set_node(ctx(), &node);
    steps(1);
    EXPECT_EQ(row.type_list->get_value(), logic_node_type_video);
    EXPECT_EQ(math_color8_to_u32(row.kind_icon->color), logic_kind_get_color(logic_node_type_video));
    EXPECT_STREQ(row.kind_icon->sprite_name.c_str(), "logic_input");
}

TEST_F(design_view_test, a_row_pushes_its_commands_and_the_list_remembers_the_row_clicked)
{
    add_node(0, 0);
    add_node(1, 0);
    view().select_tab(1);
    // The cursor is aimed at the middle of a widget on screen, so the layout has to be fitted and
    // at rest before that point is worked out.
    editor->ui.fit_to_screen(platform().aspect);
    steps(60);
    entry_type& second = *rows().get(1);
    mm_ui_command_queue& queue = editor->ui.commands;
    queue.clear();
    const mm_platform_cursor over = ui_cursor_over(platform(), editor->ui, ui_element_middle(*second.delete_button));
    // The move comes first so that the button is under the cursor when the press and the release
    // arrive; together they make the click.
    editor->ui.on_cursor_move(platform(), over, 0.0f, 0.0f, 0);
    editor->ui.on_mouse_button(platform(), over, 0, 1);
    editor->ui.on_mouse_button(platform(), over, 0, 0);
    ASSERT_EQ(queue.size(), 1u);
    // The code does not say which row it is for, so whoever handles it depends on the clicked item
    // the list remembers.
    EXPECT_EQ(queue.get(0), 108u);
    EXPECT_EQ(view().logic_page->node_list->clicked_item, &second);

    // Clearing forgets the remembered row before the rows go.
    view().clear(ctx());
    EXPECT_EQ(view().logic_page->node_list->clicked_item, nullptr);
}

TEST_F(design_view_test, the_text_boxes_take_only_the_design_characters_up_to_128)
{
    add_node(0, 0);
    c_ui_element_editbox::editbox_content* boxes[] = {rows().get(0)->name_box->content,
                                                      view().properties_page->description_box->editbox->content};
    for (c_ui_element_editbox::editbox_content* box : boxes)
    {
        box->set_text(ctx(), mm_string("ab"));
        box->on_char(ctx(), editor->ui.commands, '<');
        box->on_char(ctx(), editor->ui.commands, 0xe9);
        EXPECT_STREQ(box->text.c_str(), "ab");
        // All 29 characters are accepted: with the "ab" already there the text is 31 long. The '<'
        // and 0xe9 above left it unchanged.
        for (char c : std::string("_:!$%&^*()-+=/?|\\@#~'[].,\" 9Z"))
            box->on_char(ctx(), editor->ui.commands, uint32_t(uint8_t(c)));
        EXPECT_EQ(box->text.length, 31u);

        box->set_text(ctx(), mm_string(std::string(127, 'a').c_str()));
        // 'b' takes the 128th and last place and 'c' is refused. Looking at index 127 shows that
        // the overflowing character is dropped and does not replace the last one.
        box->on_char(ctx(), editor->ui.commands, 'b');
        box->on_char(ctx(), editor->ui.commands, 'c');
        EXPECT_EQ(box->text.length, 128u);
        EXPECT_EQ(box->text.c_str()[127], 'b');
    }
}

TEST_F(design_view_test, a_focused_row_flashes_for_30_steps_then_fades_by_a_tenth)
{
    add_node(0, 0);
    view().select_tab(1);
    entry_type& row = *rows().get(0);
    steps(1);
    // The packed colour keeps red in its lowest byte: 0x2a is 42, the resting red that the fade
    // below comes back to.
    EXPECT_EQ(math_color8_to_u32(row.background->color), 0xff27292au);
    row.start_flash();
    for (int i = 0; i < 30; ++i)
    {
        steps(1);
        ASSERT_EQ(math_color8_to_u32(row.background->color), 0xff5678c0u) << "step " << i;
    }
    for (int k = 1; k <= 12; ++k)
    {
        steps(1);
        // The flash colour has red 0xc0, or 192, which is 150 above the resting 42. A step keeps
        // nine tenths of that difference: k = 1 gives 42 + 135 = 177, and k = 2 gives 42 + 121 =
        // 163, with 121.5 cut to a whole number.
        EXPECT_EQ(row.background->color.r, 42 + int(std::trunc(150.0 * std::pow(0.9, k)))) << "k " << k;
    }
}

TEST_F(design_view_test, clear_resets_the_properties_and_the_sliders_stop_on_whole_cells)
{
    // Gives the name box a text other than the default, so that the reset can be seen.
    view().properties_page->name_box->editbox->content->set_text(ctx(), mm_string("Pump"));
    view().clear(ctx());
    EXPECT_EQ(name_text(), "Microcontroller");
    EXPECT_EQ(description_text(), "No description set.");
    EXPECT_EQ(width_value(), 2.0f);
    EXPECT_EQ(length_value(), 2.0f);

    c_ui_element_slider& slider = *view().properties_page->width_slider->slider;
    // The handle's travel covers 1 to 6 cells, so a fraction f stands for 1 + 5f, rounded: 0.09
    // gives 1.45 and stays at 1, 0.11 gives 1.55 and becomes 2, and 0.69 and 0.71 fall on either
    // side of 4.5.
    const struct
    {
        float fraction;
        uint32_t cells;
    } drags[] = {{0.0f, 1}, {0.09f, 1}, {0.11f, 2}, {0.5f, 4}, {0.69f, 4}, {0.71f, 5}, {1.0f, 6}};
    for (const auto& drag : drags)
    {
        // The handle can move by the slider's width less its own, so fraction 1 leaves it touching
        // the far end. Its position is set directly, and the call after it tells the slider that
        // the handle moved.
        slider.handle->x = drag.fraction * (slider.width - slider.handle->width);
        slider.on_child_scroll(ctx(), slider.handle, 0);
        steps(1);
        EXPECT_EQ(design().width, drag.cells) << drag.fraction;
        EXPECT_EQ(slider.get_value(), float(drag.cells)) << drag.fraction;
    }
    slider.update_value_label(ctx());
    EXPECT_STREQ(slider.value_text->text.c_str(), "6");
}

TEST_F(design_view_test, the_list_shows_its_scrollbar_only_while_rows_overflow)
{
    c_ui_element_scroll_container& list = *view().logic_page->node_list;
    const float pitch = entry_type::row_height + design_view_type::tab_logic::list_spacing;
    // n rows need n row heights but only n - 1 gaps. Adding one gap to the list's height before
    // dividing by the pitch makes up for the gap missing after the last row.
    const int fitting = int((list.height + design_view_type::tab_logic::list_spacing) / pitch);
    ASSERT_GE(fitting, 1);
    for (int i = 0; i < fitting; ++i)
        add_node(i % 6, i / 6);
    EXPECT_FALSE(list.scrollbar->visible);
    // One row more than fits, which is the smallest overflow that must bring up the scrollbar.
    add_node(5, 5);
    EXPECT_TRUE(list.scrollbar->visible);
    // The rows give up 0.04 of the list's width while the bar is shown.
    EXPECT_FLOAT_EQ(rows().get(0)->width, list.width - 0.04f);
}

// Pointer positions on the symbol editor, in its own units, for a cell's middle.
mm_vec2 cell_middle(const editor_type& e, int column, int row)
{
    // The half puts the point well inside the cell, away from its borders: column 3 lies at 3.5
    // sixteenths of the width. Row 0 is the bottom row.
    return {(float(column) + 0.5f) * e.width / 16.0f, (float(row) + 0.5f) * e.height / 16.0f};
}

TEST_F(design_view_test, a_fast_drag_paints_up_to_the_new_cell_which_the_next_motion_paints)
{
    editor_type& e = symbol();
    const mm_vec2 from = cell_middle(e, 0, 0);
    const mm_vec2 to = cell_middle(e, 3, 1);
    e.on_press(ctx(), from.x, from.y, editor->ui.commands);
    e.on_mouse_move(ctx(), to.x, to.y, to.x - from.x, to.y - from.y, 0);
    steps(1);
    // One motion from cell (0, 0) to (3, 1) fills columns 0, 1 and 2 of the bottom row, 1 + 2 + 4
    // = 7, and leaves out the cell it arrives at.
    EXPECT_EQ(design().symbol[0], 7u);
    EXPECT_EQ(design().symbol[1], 0u);
    e.on_mouse_move(ctx(), to.x, to.y, 0.0f, 0.0f, 0);
    e.on_release(ctx(), to.x, to.y, editor->ui.commands);
    steps(1);
    // The motion without any distance painted the cell reached before: column 3 of row 1 is bit 3,
    // which is 8.
    EXPECT_EQ(design().symbol[1], 8u);
    EXPECT_FALSE(e.drawing);

    // Motion after the release paints nothing.
    e.on_mouse_move(ctx(), 0.0f, 0.0f, -to.x, -to.y, 0);
    steps(1);
    EXPECT_EQ(design().symbol[0], 7u);
}

TEST_F(design_view_test, a_pixel_is_a_bit_of_its_row_word_drawn_from_the_bottom_left)
{
    editor_type& e = symbol();
    const mm_vec2 at = cell_middle(e, 3, 0);
    e.on_press(ctx(), at.x, at.y, editor->ui.commands);
    e.on_release(ctx(), at.x, at.y, editor->ui.commands);
    steps(1);
    EXPECT_EQ(design().symbol[0], 8u);
    ASSERT_NE(e.mesh.vertex_buffer, nullptr);
    // Four vertices make a pixel, and the pixels are stored column by column: column 3, row 0 is
    // quad 16 * 3 + 0 = 48 and begins at vertex 192.
    const mm_vf_pos_clr* quad = e.mesh.vertex_buffer->vertices() + 4 * (16 * 3 + 0);
    EXPECT_EQ(quad[0].color, 0xff4f5152u);
    // The mesh runs from -0.5 to 0.5 on both axes. A pixel is 1/16 = 0.0625 high, so the bottom
    // row reaches from -0.5 to -0.4375.
    EXPECT_FLOAT_EQ(quad[0].x, 3.0f / 16.0f - 0.5f);
    EXPECT_FLOAT_EQ(quad[0].y, -0.5f);
    EXPECT_FLOAT_EQ(quad[2].y, -0.4375f);
    // The following quad is the pixel above in the same column, which keeps the dark colour.
    EXPECT_EQ(e.mesh.vertex_buffer->vertices()[4 * (16 * 3 + 1)].color, 0xff27292au);
}

TEST_F(design_view_test, a_press_on_a_lit_pixel_erases_along_the_drag_and_a_drag_off_the_editor_keeps_to_its_edge)
{
    editor_type& e = symbol();
    uint32_t all[16];
    for (uint32_t& word : all)
        word = 0xffffu;
    // With every pixel lit, the press finds a lit one, and that choice of erasing holds for the
    // whole drag.
    e.set_words(ctx(), all);
    const mm_vec2 from = cell_middle(e, 2, 5);
    e.on_press(ctx(), from.x, from.y, editor->ui.commands);
    // The drag follows the distances moved and not the position, which is passed as zero here.
    // Four cells to the right of column 2 is column 6, and the second, empty motion takes that
    // last cell too, so bits 2 to 6, or 0x7c, go out.
    e.on_mouse_move(ctx(), 0.0f, 0.0f, 4.0f * e.width / 16.0f, 0.0f, 0);
    e.on_mouse_move(ctx(), 0.0f, 0.0f, 0.0f, 0.0f, 0);
    e.on_release(ctx(), 0.0f, 0.0f, editor->ui.commands);
    steps(1);
    EXPECT_EQ(design().symbol[5], 0xffffu & ~0x7cu);
    EXPECT_EQ(design().symbol[4], 0xffffu);

    // From a dark pixel on the top row, out past the top and the right edge.
    e.set_words(ctx(), nullptr);
    // Row 15 is the top row; the cleared symbol makes this press start painting instead of
    // erasing.
    const mm_vec2 top = cell_middle(e, 12, 15);
    e.on_press(ctx(), top.x, top.y, editor->ui.commands);
    e.on_mouse_move(ctx(), 0.0f, 0.0f, e.width, 0.5f, 0);
    e.on_mouse_move(ctx(), 0.0f, 0.0f, 0.0f, 0.0f, 0);
    e.on_release(ctx(), 0.0f, 0.0f, editor->ui.commands);
    steps(1);
    // The path is held to column 15 and row 15, so only columns 12 to 15 are lit, and bits 12 to
    // 15 make 0xf000.
    EXPECT_EQ(design().symbol[15], 0xf000u);
    for (int j = 0; j < 15; ++j)
        EXPECT_EQ(design().symbol[j], 0u) << j;
}

TEST_F(design_view_test, the_footprint_eases_to_the_design_size)
{
    design().width = 2;
    design().length = 3;
    view().reload(ctx());
    auto& footprint = *view().schematic->footprint;
    // The footprint steps before the schematic takes the new size.
    steps(1);
    float w = footprint.width;
    float h = footprint.height;
    for (int i = 0; i < 5; ++i)
    {
        steps(1);
        // A step closes three tenths of the distance left: a gap of 0.10 shrinks to 0.07 and then
        // to 0.049. The targets are 2 and 3 cells of 0.14 each, 0.28 and 0.42.
        w += (0.28f - w) * 0.3f;
        h += (0.42f - h) * 0.3f;
        EXPECT_FLOAT_EQ(footprint.width, w);
        EXPECT_FLOAT_EQ(footprint.height, h);
    }
    steps(80);
    EXPECT_NEAR(footprint.width, 0.28f, 1e-4f);
    EXPECT_NEAR(footprint.height, 0.42f, 1e-4f);
    EXPECT_NEAR(footprint.body->height, 0.42f, 1e-4f);
    EXPECT_FLOAT_EQ(footprint.x, 0.14f);
}

TEST_F(design_view_test, dragging_a_node_off_the_footprint_stops_one_cell_out_and_warns)
{
    microprocessor_io_node& node = add_node(1, 1);
    steps(1);
    button_type& button = *buttons().get(0);
    // Set by hand because the button's handlers are called directly here and not through the UI
    // root.
    button.is_pressed = 1;
    button.on_press(ctx(), 0.0f, 0.0f, editor->ui.commands);
    button.on_mouse_move(ctx(), 0.0f, 0.0f, -3.0f, 0.2f, 0);
    EXPECT_EQ(node.node.position.x, -1);
    EXPECT_EQ(node.node.position.z, button_type::cell_of(button.drag_y));
    // The far limit comes from the largest width, 6, and not from the present one: its last cell
    // is 5, so a node can get to 6, and to -1 on the other side.
    button.on_mouse_move(ctx(), 0.0f, 0.0f, 10.0f, 10.0f, 0);
    EXPECT_EQ(node.node.position.x, 6);
    EXPECT_EQ(node.node.position.z, 6);
    button.on_mouse_move(ctx(), 0.0f, 0.0f, -12.0f, -9.2f, 0);
    button.on_release(ctx(), 0.0f, 0.0f, editor->ui.commands);
    button.is_pressed = 0;
    // A press that moved its node is a drag and does not count as a click, which would have opened
    // the node's row.
    EXPECT_FALSE(button.clicked);
    EXPECT_EQ(node.node.position.x, -1);
    // The warning is found after the button's own step, which shows it the next time.
    steps(2);
    EXPECT_TRUE(button.has_warning);
    EXPECT_EQ(warning_line(), "Some nodes are outside the microcontroller.");
    EXPECT_TRUE(view().schematic->warning->shown);
    EXPECT_EQ(button.circle_icon->color.a, 64);

    // The sign pulses with a warning and is gone without one.
    EXPECT_EQ(button_type::warning_alpha(false, 1234), 0);
    EXPECT_EQ(button_type::warning_alpha(true, 0), 128);
    // The two moments need only differ, so the test settles that the sign pulses but not how
    // strongly.
    EXPECT_NE(button_type::warning_alpha(true, 314), button_type::warning_alpha(true, 942));
}

TEST_F(design_view_test, the_warning_line_names_overlaps_unless_a_node_is_also_outside)
{
    add_node(1, 0);
    add_node(1, 0);
    microprocessor_io_node& third = add_node(0, 1);
    steps(1);
    EXPECT_EQ(warning_line(), "Some nodes are overlapping.");
    // The mark is set per button: both nodes sharing cell (1, 0) have it, and the one standing
    // alone does not.
    EXPECT_TRUE(buttons().get(0)->has_warning);
    EXPECT_TRUE(buttons().get(1)->has_warning);
    EXPECT_FALSE(buttons().get(2)->has_warning);

    // Row 2 is the first one past a length of 2. The first two nodes still overlap, so this shows
    // that the outside text wins when both apply.
    third.node.position.z = 2;
    steps(1);
    EXPECT_EQ(warning_line(), "Some nodes are outside the microcontroller.");

    third.node.position = {0, 0, 1};
    // The second node leaves the shared cell, so all three stand alone and inside, and the line
    // and the marks must go within one step.
    design().nodes.get(1)->node.position.x = 0;
    steps(1);
    EXPECT_FALSE(view().schematic->warning->shown);
    for (button_type* button : buttons())
        EXPECT_FALSE(button->has_warning);
}

TEST_F(design_view_test, a_click_on_a_node_button_focuses_its_row_on_the_logic_page)
{
    for (int i = 0; i < 8; ++i)
        add_node(i % 6, i / 6);
    editor->ui.fit_to_screen(platform().aspect);
    steps(60);
    ASSERT_EQ(view().current_tab, 0);
    c_ui_element_scroll_container& list = *view().logic_page->node_list;
    ASSERT_GT(list.max_scroll(), 0.0f);

    struct case_row
    {
        uint32_t index;
        bool clamped_to_end;
    };
    // Row 2 has enough list around it to be scrolled to the middle; row 7 is the last, and
    // centring it would scroll past the end, so it stops at the limit.
    for (const case_row c : {case_row{2, false}, case_row{7, true}})
    {
        view().select_tab(0);
        button_type& button = *buttons().get(c.index);
        const mm_platform_cursor over = ui_cursor_over(platform(), editor->ui, ui_element_middle(button));
        editor->ui.on_cursor_move(platform(), over, 0.0f, 0.0f, 0);
        ASSERT_EQ(ctx().hovered, &button);
        editor->ui.on_mouse_button(platform(), over, 0, 1);
        // A slip of 0.005 between press and release still counts as a click, and the node keeps
        // its cell: node 7 stays in column 7 % 6 = 1.
        editor->ui.on_cursor_move(platform(), over, 0.005f, 0.0f, 0);
        editor->ui.on_mouse_button(platform(), over, 0, 0);
        steps(1);
        // The step has used up the click, so a later step won't open the row again.
        EXPECT_FALSE(button.clicked);
        EXPECT_EQ(view().current_tab, 1);
        EXPECT_TRUE(view().logic_page->shown);
        EXPECT_FALSE(view().properties_page->shown);
        EXPECT_EQ(view().tab_buttons->tabs.get(1)->selected, 1);
        const entry_type& row = *rows().get(c.index);
        EXPECT_EQ(row.flash_steps, 30);
        EXPECT_EQ(row.flash, 1.0f);
        // A row's y is negative and counts down from the top of the list, so the row's middle lies
        // height / 2 - y below it. Taking off half the list's height gives the scroll that puts
        // that middle in the centre.
        const float centred = row.height * 0.5f - (row.y + list.height * 0.5f);
        EXPECT_FLOAT_EQ(list.target_scroll, c.clamped_to_end ? list.max_scroll() : centred);
        EXPECT_EQ(design().nodes.get(c.index)->node.position.x, int32_t(c.index % 6));
    }
}

TEST_F(design_view_test, a_hovered_node_button_shows_its_node_in_the_tooltip_until_pressed_or_left)
{
    add_node(1, 1, 1);
    // Both texts go into the widgets, and the steps below carry them into the design before the
    // tooltip is read.
    rows().get(0)->name_box->content->set_text(ctx(), mm_string("Level"));
    view().properties_page->name_box->editbox->content->set_text(ctx(), mm_string("Bilge"));
    editor->ui.fit_to_screen(platform().aspect);
    steps(60);
    button_type& button = *buttons().get(0);
    const mm_platform_cursor over = ui_cursor_over(platform(), editor->ui, ui_element_middle(button));
    editor->ui.on_cursor_move(platform(), over, 0.0f, 0.0f, 0);
    steps(1);
    ASSERT_TRUE(button.tooltip->shown);
    EXPECT_STREQ(button.tooltip_content->node_text->text.c_str(), "Level");
    EXPECT_STREQ(button.tooltip_content->component_text->text.c_str(), "Bilge");
    EXPECT_EQ(math_color8_to_u32(button.circle_icon->color), 0xfff0f0f0u);

    editor->ui.on_mouse_button(platform(), over, 0, 1);
    steps(1);
    EXPECT_FALSE(button.tooltip->shown);
    EXPECT_EQ(math_color8_to_u32(button.circle_icon->color), 0xff5678c0u);
    editor->ui.on_mouse_button(platform(), over, 0, 0);

    // The press has hidden the tooltip already, so it is shown again by hand; otherwise leaving
    // the button would have nothing to hide.
    button.tooltip->show();
    const mm_platform_cursor away = ui_cursor_over(platform(), editor->ui, {0.01f, 0.01f});
    editor->ui.on_cursor_move(platform(), away, 0.0f, 0.0f, 0);
    steps(1);
    EXPECT_FALSE(button.tooltip->shown);
    EXPECT_EQ(math_color8_to_u32(button.circle_icon->color), logic_kind_get_color(1));
}

TEST_F(design_view_test, a_fading_view_fades_every_part_and_keeps_writing_into_the_design)
{
    // The view must be nearly opaque first, or the low values at the end would prove nothing about
    // fading out.
    steps(60);
    c_ui_element_text& heading_text = *view().schematic->heading->text_element;
    EXPECT_GT(heading_text.alpha, 250);
    sub_editor.set_view(19);
    steps(3);
    // Set while the view is already on its way out: as long as it is visible its steps still copy
    // the boxes into the design.
    view().properties_page->name_box->editbox->content->set_text(ctx(), mm_string("Faded"));
    steps(1);
    EXPECT_TRUE(view().visible);
    EXPECT_STREQ(design().name.c_str(), "Faded");
    // The heading, the symbol and the tab buttons are checked separately because each holds its
    // own alpha: the texts count up to 255, the symbol up to 1.
    EXPECT_LT(heading_text.alpha, 200);
    EXPECT_LT(symbol().alpha, 0.8f);
    EXPECT_LT(view().tab_buttons->tabs.get(0)->label_text->alpha, 200);
}

} // namespace
