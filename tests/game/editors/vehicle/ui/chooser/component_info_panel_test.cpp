/*
 * Fills the component chooser's information panel from three kinds of entry and reads back what
 * its widgets then hold. A block is chosen as a click would do it: the grid's clicked button is
 * set, then the chooser's click handler is called, which picks the entry and fills the panel. Node
 * types and designs skip the click; the test sets the panel's shown entry and calls its show
 * function. The statistics table is flattened to plain strings, so its headings and values can be
 * compared row by row.
 */
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_stock_indicator.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_entry.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_table.h"
#include "game/logic/microprocessor_library.h"
#include "game/logic/nodes/e_microprocessor_node_category.h"
#include "game/vehicle/definitions/library/component_category.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include "support/component_chooser_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class component_info_panel_test : public component_chooser_rig
{
protected:
    // Follows chooser, info and overview without a null check, so it may be called only once the
    // fixture has built the chooser.
    c_ui_component_chooser::info_panel::component_overview& overview() const { return *chooser->info->overview; }

    // Each row of the statistics table as "# heading" or "label=value".
    std::vector<std::string> table_rows() const
    {
        // The strings are copies, so a list taken here stays valid after the panel is filled with
        // another entry.
        std::vector<std::string> out;
        for (c_ui_element_composite_ext* row : overview().table->rows)
        {
            // The cast tells the two kinds of row apart. A data entry gives "mass=0.20"; whatever
            // is left is taken to be a text element by an unchecked cast, so a new kind of row
            // needs its own branch before the else.
            if (auto* e = dynamic_cast<c_ui_vehicle_component_data_entry*>(row))
                out.push_back(std::string(e->label.c_str()) + "=" + e->value.c_str());
            else
                out.push_back(std::string("# ") + static_cast<c_ui_element_text*>(row)->text.c_str());
        }
        return out;
    }
};

// A click on the generated small light fills the panel: its name, tags, price, description
// and statistics, stacked from the top; showing nothing afterwards empties it but keeps the
// price line.
TEST_F(component_info_panel_test, the_small_light_fills_the_information_panel)
{
    chooser->add_component_definitions(ui.ctx, generated().library);
    button_t* light = button_of("small_light");
    ASSERT_NE(light, nullptr);
    const component_definition& definition = *light->shown_entry->definition;
    // The table row "mass=0.20" below rests on this value, so a changed definition stops the test
    // here and not at the formatted text.
    ASSERT_FLOAT_EQ(definition.mass, 0.2f);

    // Moved off the top first; otherwise the later check for 0 would pass even if filling the
    // panel left the scroll position alone.
    chooser->info->scroll->target_scroll = 0.5f;
    // The click handler is not told which button was hit; it finds it through the grid, so this
    // must be set before the call.
    grid().clicked_button = light;
    chooser->on_child_click(ui.ctx, chooser->panel, 0);
    EXPECT_EQ(chooser->info->shown_entry, light->shown_entry);
    // One side is a std::string, so the characters are compared and not two pointers.
    EXPECT_EQ(chooser->info->title->text.c_str(), std::string(definition.get_display_name().to_upper().c_str()));
    // Its own tag, then the kinds of its ports, which the library adds as tags.
    EXPECT_STREQ(overview().tags->text.c_str(), "tags: displays, light, on/off, electric");
    EXPECT_STREQ(overview().stock->text_icon->text.c_str(), "$15 EACH");
    EXPECT_STREQ(overview().description->text.c_str(), definition.get_description().c_str());
    EXPECT_FLOAT_EQ(chooser->info->scroll->target_scroll, 0.0f) << "back to the top";

    // The row labels come from the same name function by kind number, so the expected rows follow
    // the names if those change.
    const std::string on_off = logic_kind_get_name(0).c_str();
    const std::string electric = logic_kind_get_name(4).c_str();
    const std::vector<std::string> rows = table_rows();
    // Guards the indexes 0 to 5 used next; the exact count of 7 is asserted before row 6 is read.
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[0], "# PROPERTIES");
    EXPECT_EQ(rows[1], "mass=0.20");
    EXPECT_EQ(rows[2], "range=20");
    EXPECT_EQ(rows[3], "# logic inputs");
    EXPECT_EQ(rows[4], on_off + "=Switch");
    EXPECT_EQ(rows[5], "# connections");
    ASSERT_EQ(rows.size(), 7u);
    // rfind from position 0 is a test for a prefix: only the label of the last row is fixed, its
    // value is left open.
    EXPECT_EQ(rows[6].rfind(electric + "=", 0), 0u) << rows[6];

    const auto& o = overview();
    // Heights grow upwards, so each part below the top has a negative y: its upper neighbour's y
    // less that neighbour's height.
    EXPECT_FLOAT_EQ(o.tags->y, -o.stock->height);
    EXPECT_FLOAT_EQ(o.image->y, o.tags->y - o.tags->height);
    // The picture takes a fixed 0.28 of the column.
    EXPECT_FLOAT_EQ(o.description->y, o.image->y - 0.28f);
    EXPECT_FLOAT_EQ(o.table->y, o.description->y - o.description->height);
    // The total is the table's depth plus its own height: a table at -0.5 that is 0.2 high makes
    // the overview 0.7 high.
    EXPECT_FLOAT_EQ(o.height, -o.table->y + o.table->height);
    EXPECT_FLOAT_EQ(chooser->info->scroll->content_height, o.height) << "the scroll list knows the new height";

    chooser->info->shown_entry = nullptr;
    chooser->info->show_entry(ui.ctx);
    EXPECT_TRUE(chooser->info->title->text.empty());
    EXPECT_TRUE(overview().tags->text.empty());
    EXPECT_TRUE(overview().table->rows.empty());
    EXPECT_STREQ(overview().stock->text_icon->text.c_str(), "$15 EACH") << "the price line keeps what it showed";
}

// The tags line leaves out empty tags and the category's own name, in any case.
TEST_F(component_info_panel_test, the_tags_line_skips_empty_tags_and_the_category)
{
    component_definition_library own;
    component_definition& block = add_block(own, "kept", 6);
    const mm_string category = component_category_name(6);
    // The three tags try one rule each: the category's name in capitals must not appear a second
    // time, the empty one must leave no stray comma, and "Lamp" must come out in lower case.
    block.tag_list.push_back(category.to_upper());
    block.tag_list.push_back(mm_string());
    block.tag_list.push_back(mm_string("Lamp"));
    chooser->add_component_definitions(ui.ctx, own);
    grid().clicked_button = button_of("kept");
    chooser->on_child_click(ui.ctx, chooser->panel, 0);
    // The category's name still opens the line once, taken from the block's category and not from
    // its tags.
    const std::string expected = "tags: " + std::string(category.to_lower().c_str()) + ", lamp";
    EXPECT_EQ(std::string(overview().tags->text.c_str()), expected);
}

// Node types and designs fill the panel from their own names, words and descriptions; a
// design has no tags, and neither moves the price line on.
TEST_F(component_info_panel_test, node_types_and_designs_describe_themselves)
{
    chooser->add_node_types(ui.ctx);
    microprocessor_library designs;
    // Handed to the library's list below and not deleted by the test.
    auto* design = new microprocessor_library_entry;
    design->name = mm_string("Pump control");
    design->description = mm_string("Runs the pumps.");
    designs.local_entries.push_back_owned(design);
    chooser->add_microcontrollers(ui.ctx, designs);

    component_chooser_entry* node = nullptr;
    component_chooser_entry* saved = nullptr;
    for (component_chooser_entry* e : chooser->entries)
    {
        // Takes the first node type that has an input, because the table is later expected to open
        // with the "logic inputs" heading. The design branch has no such null test and keeps the
        // last one found.
        if (e->kind == component_chooser_entry_node_type && node == nullptr && !e->node_type->inputs.empty())
            node = e;
        if (e->kind == component_chooser_entry_microcontroller)
            saved = e;
    }
    ASSERT_NE(node, nullptr);
    ASSERT_NE(saved, nullptr);
    chooser->info->shown_entry = node;
    chooser->info->show_entry(ui.ctx);
    const microprocessor_node_description& type = *node->node_type;
    EXPECT_EQ(std::string(chooser->info->title->text.c_str()), type.name.to_upper().c_str());
    // A node type's line opens with its own name and its category's; only this start is compared,
    // so further tags may follow.
    const std::string start = "tags: " + std::string(type.name.to_lower().c_str()) + ", " +
                              microprocessor_node_category_name(type.category).to_lower().c_str();
    EXPECT_EQ(std::string(overview().tags->text.c_str()).rfind(start, 0), 0u) << overview().tags->text.c_str();
    EXPECT_STREQ(overview().description->text.c_str(), type.description.c_str());
    ASSERT_FALSE(table_rows().empty());
    EXPECT_EQ(table_rows().front(), "# logic inputs");
    EXPECT_STREQ(overview().stock->text_icon->text.c_str(), "Stock");

    // Shown after the node type on purpose: the empty tags line proves that the node's tags were
    // cleared.
    chooser->info->shown_entry = saved;
    chooser->info->show_entry(ui.ctx);
    EXPECT_STREQ(chooser->info->title->text.c_str(), "PUMP CONTROL");
    EXPECT_TRUE(overview().tags->text.empty());
    EXPECT_STREQ(overview().description->text.c_str(), "Runs the pumps.");
    // Guards index 1, the row after the first heading.
    ASSERT_GE(table_rows().size(), 2u);
    EXPECT_EQ(table_rows()[1], "mass=4");
}

} // namespace
