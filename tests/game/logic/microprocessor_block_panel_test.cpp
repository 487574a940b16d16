/*
 * Checks what a microprocessor block shows to the player: its tooltip text and the rows of its
 * property panel. Both are produced from the nodes in the design's group, so a test adds nodes,
 * sets their fields directly and then asks the block for the result. The first fixture needs only
 * the block and the built-in texts. The second adds a UI with font, sprites and a drawer, into
 * which the block puts its heading and rows.
 */
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_display_f32.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/logic/c_ui_properties_element_microprocessor_main_heading.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_output_bool.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_output_number.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_selector.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_slider.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/microprocessor_block_fixture.h"
#include "support/ui_widget_sprites.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string text(const mm_string& s)
{
    // Takes the length from the string itself instead of searching for a terminator.
    return std::string(s.c_str(), s.length);
}

template <class node_t>
node_t* add_node(c_scene_vehicle_component_microprocessor& block)
{
    // The cast holds because the node is created from node_t's own type number. The group takes
    // ownership, and the returned pointer is for setting fields while the node remains in the
    // design.
    auto* node = static_cast<node_t*>(create_microprocessor_node(node_t::type));
    block.design.group.nodes.push_back_owned(node);
    return node;
}

class microprocessor_block_panel : public test_microprocessor_blocks
{
protected:
    // The texts are registered before the block is made, as the panel checks compare English
    // wording.
    void SetUp() override
    {
        test_microprocessor_blocks::SetUp();
        localisation_register_builtin_texts(file_system);
        block = make_block();
        block->design.name = mm_string("Ballast Control");
    }

    std::string tooltip()
    {
        // Nodes are changed behind the block's back, so it is refreshed first. The has_tooltip
        // checks in the test rely on this refresh as well.
        block->refresh_from_definition();
        mm_string out;
        block->get_tooltip(out, mm_vec3{}, 0);
        return text(out);
    }

    std::unique_ptr<c_scene_vehicle_component_microprocessor> block;
};

TEST_F(microprocessor_block_panel, the_tooltip_lists_the_shown_entries_after_the_name)
{
    // Without entries the name and its line break are the whole text, and that alone does not
    // count as having a tooltip.
    EXPECT_EQ(tooltip(), "Ballast Control\n");
    EXPECT_FALSE(block->has_tooltip());

    auto* depth = add_node<c_microprocessor_component_property_output_number>(*block);
    depth->label = mm_string("Depth");
    depth->in1.value = 12.5f;
    auto* door = add_node<c_microprocessor_component_property_output_bool>(*block);
    door->label = mm_string("Door");
    door->on_label = mm_string("open");
    door->in1.value = true;
    // Shown only while on: it is off, so it adds neither a line nor a separator.
    auto* pump = add_node<c_microprocessor_component_property_output_bool>(*block);
    pump->label = mm_string("Pump");
    pump->mode = c_microprocessor_component_property_output_bool::mode_if_on;
    // Line breaks stand between entries and not after the last one. The number is printed with
    // four decimals.
    EXPECT_EQ(tooltip(), "Ballast Control\n<0>Depth: <2>12.5000\n<0>Door: <2>open");
    EXPECT_TRUE(block->has_tooltip());

    // The second input of the number entry switches its value from style <2> to <3>. The on/off
    // entry makes the same switch when it is off, and shows "off" as no other label was given.
    depth->in2.value = true;
    door->in1.value = false;
    auto* script = add_node<c_microprocessor_component_lua_script>(*block);
    // A script node without an error adds no line.
    EXPECT_EQ(tooltip(), "Ballast Control\n<0>Depth: <3>12.5000\n<0>Door: <3>off");
    script->host.status = lua_script_status_tick_error;
    script->host.error_text = mm_string("attempt to call a nil value");
    // The error text comes last, on a line of its own, without label or style mark.
    EXPECT_EQ(tooltip(), "Ballast Control\n<0>Depth: <3>12.5000\n<0>Door: <3>off\nattempt to call a nil value");

    // Emptied again, the block keeps its tooltip flag.
    block->design.group.nodes.clear();
    EXPECT_EQ(tooltip(), "Ballast Control\n");
    EXPECT_TRUE(block->has_tooltip());
}

// Adds the UI that populate_properties needs. The context points at the manager held here, so both
// must live as long as the panel is in use.
class microprocessor_block_panel_ui : public microprocessor_block_panel
{
protected:
    void SetUp() override
    {
        microprocessor_block_panel::SetUp();
        ui.fit_to_screen(16.0f / 9.0f);
        test_register_widget_sprites(ui.ctx);
        ui.ctx.resources = &manager;
        ui.ctx.font.reset(new mm_font);
        ui.ctx.font.get()->load_bmfont(file_system, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        // Has to run before items() is called, which reads through the drawer.
        builder.create_drawer(ui);
    }
    // Releases the UI while the manager and the builder still exist; as members they are destroyed
    // before ui, in reverse order of declaration.
    void TearDown() override { ui.release(ui.ctx); }

    mm_queue<c_ui_element_composite_ext*>& items() { return builder.drawer->scroll_container->items; }

    mm_ui ui;
    mm_resource_manager manager;
    c_ui_properties_builder builder;
};

TEST_F(microprocessor_block_panel_ui, the_heading_opens_the_editor_and_an_empty_design_says_so)
{
    block->populate_properties(ui.ctx, builder);
    // The heading comes first, followed by the message that nothing is exposed.
    ASSERT_EQ(items().size(), 2u);
    auto* head = dynamic_cast<c_ui_properties_element_microprocessor_main_heading*>(items().get(0));
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->heading, nullptr);
    EXPECT_EQ(text(head->heading->title), "Ballast Control");
    EXPECT_EQ(math_color8_to_u32(head->heading->text_element->color), 0xffb49140u);
    ASSERT_NE(head->edit_button, nullptr);
    EXPECT_EQ(head->edit_button->release_command, 98u);
    EXPECT_EQ(text(head->edit_button->sprite_name), "action_dots");
    EXPECT_NEAR(head->edit_button->width, 0.075f, 1e-6f);
    // The button has a fixed width and the title takes what remains of the row; the taller of the
    // two sets the row's height.
    EXPECT_NEAR(head->heading->width, head->width - 0.075f, 1e-6f);
    EXPECT_FLOAT_EQ(head->height, std::max(head->heading->height, head->edit_button->height));
    auto* none = dynamic_cast<c_ui_element_text*>(items().get(1));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(text(none->text), "No properties exposed.");
    EXPECT_EQ(math_color8_to_u32(none->color), 0xff4f5152u);
    // The heading is no row: nothing in it is committed.
    EXPECT_EQ(builder.rows.size(), 0u);

    // A dropdown without items shows no row either.
    builder.clear(ui.ctx);
    // The builder was emptied just above, so the count of two below covers this second filling
    // alone.
    add_node<c_microprocessor_component_property_selector>(*block);
    block->populate_properties(ui.ctx, builder);
    ASSERT_EQ(items().size(), 2u);
    EXPECT_NE(dynamic_cast<c_ui_element_text*>(items().get(1)), nullptr);
}

TEST_F(microprocessor_block_panel_ui, property_nodes_add_rows_bound_to_themselves)
{
    auto* slider = add_node<c_microprocessor_component_property_slider>(*block);
    slider->name = mm_string("Trim");
    // This selector has no items and adds no row, so the slider's is the only one.
    add_node<c_microprocessor_component_property_selector>(*block);
    block->populate_properties(ui.ctx, builder);
    ASSERT_EQ(builder.rows.size(), 1u);
    auto* row = dynamic_cast<c_ui_properties_element_slider_display_f32*>(builder.rows.get(0));
    ASSERT_NE(row, nullptr);
    // The row points at the node's own field, so an edit lands in the design without a copy back.
    // The node must therefore outlive the row.
    EXPECT_EQ(row->bound, &slider->value);
    ASSERT_EQ(items().size(), 2u);
    // One visible property is enough to suppress the message for an empty panel.
    EXPECT_EQ(dynamic_cast<c_ui_element_text*>(items().get(1)), nullptr);
}

} // namespace
