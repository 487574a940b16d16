/*
 * Shows pages on the fixture's root, clicks their buttons and compares the codes that come back.
 * The button tests hand expect_codes a page number and a list of buttons. Positions are in ui
 * units, where y grows upwards, so the expected offsets are fractions and not pixels. The enabling
 * test first switches tools on and off by component kind, to show that a disabled tool pushes
 * nothing.
 */
#include "../mission_editor_interface_fixture.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_warning_button.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_object_bars.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_toolbars.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// A button, the code it pushes and what its bubble names: a tool tooltip's title or a plain
// bubble's text.
struct mission_bar_button
{
    c_ui_element_point_button* button;
    const char* code;
    const char* tooltip;
};
using mission_bar_buttons = std::vector<mission_bar_button>;

// Tries the tool tooltip first and plain text second. A missing bubble and a bubble with any other
// content each get a fixed word in brackets, so a wrong tooltip shows up as a text mismatch with
// the code beside it instead of ending the run.
std::string mission_bar_tooltip(const c_ui_element_point_button& button)
{
    if (button.tooltip == nullptr)
        return "(none)";
    if (const auto* tool = dynamic_cast<const c_ui_vehicle_editor_basic_tool_tooltip*>(button.tooltip->content))
        return tool->title.c_str();
    if (const auto* text = dynamic_cast<const c_ui_element_text*>(button.tooltip->content))
        return text->text.c_str();
    return "(other)";
}

class mission_editor_toolbars_test : public mission_editor_interface_test
{
protected:
    // Each button of the page pushes its code on a click, and only that, and its bubble names
    // its own tool.
    void expect_codes(int32_t page, const mission_bar_buttons& list)
    {
        for (const mission_bar_button& b : list)
        {
            // Shown again for each button, so a click starts from the same page whatever the one
            // before it did.
            root->show_page(ui.ctx, page, true);
            steps(2);
            // A null button returns from expect_codes only: the rest of this list is skipped,
            // while the calling test goes on with its next line.
            ASSERT_NE(b.button, nullptr) << b.code;
            EXPECT_EQ(click(*b.button), b.code) << "page " << page;
            EXPECT_EQ(mission_bar_tooltip(*b.button), b.tooltip) << "page " << page << " code " << b.code;
        }
    }
};

TEST_F(mission_editor_toolbars_test, every_top_button_pushes_its_code_from_the_centred_strip)
{
    auto& bar = *root->top_toolbar;
    expect_codes(0, {{bar.exit_button, "1", "EXIT"},
                     {bar.new_button, "19", "NEW ADDON"},
                     {bar.load_button, "3", "LOAD"},
                     {bar.save_button, "5", "SAVE"},
                     {bar.overview_button, "21", "ADDON OVERVIEW"},
                     {bar.location_button, "58", "LOCATION EDITOR"},
                     {bar.ocean_button, "59", "Ocean"},
                     {bar.script_button, "57", "Edit Addon Lua"}});
    // Left edges on the 2.4 strip: the first six from the left, ocean and Lua at the right end
    // (a separator takes its gap of 0.05).
    const float strip_left = ui_element_corner(*bar.row_holder).x;
    EXPECT_NEAR(ui_element_corner(*bar.row_holder).x + bar.row_holder->width * 0.5f, ui.width * 0.5f, 1e-4f);
    // Neighbours stand 0.14 apart, or 0.19 with a separator between them: save at 0.47 plus 0.14
    // plus 0.05 puts the overview at 0.66.
    const std::pair<c_ui_element_point_button*, float> lefts[] = {
        {bar.exit_button, 0.0f},    {bar.new_button, 0.19f},     {bar.load_button, 0.33f},
        {bar.save_button, 0.47f},   {bar.overview_button, 0.66f}, {bar.location_button, 0.80f},
        {bar.ocean_button, 2.02f},  {bar.script_button, 2.16f}};
    for (const auto& [button, left] : lefts)
        EXPECT_NEAR(ui_element_corner(*button).x - strip_left, left, 1e-4f) << button->release_command;
    EXPECT_GE(bar.bar_background->width, 1000.0f) << "the strip spans any screen";
}

TEST_F(mission_editor_toolbars_test, every_bottom_button_pushes_its_add_code)
{
    auto& bar = *root->bottom_toolbar;
    // Paired with in_order by index. Sprite names are not always the field names: loot_button
    // draws "lootbox" and animal_button "shark".
    const char* sprites[] = {"character", "object", "zone",  "vehicle_control", "flare",
                             "fire",      "lootbox", "shark", "creature",        "graph_node"};
    c_ui_element_point_button* const in_order[] = {bar.character_button, bar.object_button, bar.zone_button,
                                                   bar.vehicle_button,   bar.flare_button,  bar.fire_button,
                                                   bar.loot_button,      bar.animal_button, bar.creature_button,
                                                   bar.graph_node_button};
    for (int i = 0; i < 10; ++i)
        EXPECT_STREQ(in_order[i]->sprite_name.c_str(), sprites[i]);
    expect_codes(2, {{bar.character_button, "36", "ADD CHARACTER"},
                     {bar.object_button, "43", "ADD OBJECT"},
                     {bar.zone_button, "56", "ADD ZONE"},
                     {bar.vehicle_button, "41", "ADD VEHICLE"},
                     {bar.flare_button, "39", "ADD FLARE"},
                     {bar.fire_button, "40", "ADD FIRE"},
                     {bar.loot_button, "38", "ADD LOOT"},
                     {bar.animal_button, "44", "ADD ANIMAL"},
                     {bar.creature_button, "62", "ADD CREATURE"},
                     {bar.graph_node_button, "60", "ADD GRAPH NODE"}});
    // Left to right in that order, the row centred on the bar.
    EXPECT_LT(ui_element_corner(*bar.character_button).x, ui_element_corner(*bar.object_button).x);
    EXPECT_LT(ui_element_corner(*bar.creature_button).x, ui_element_corner(*bar.graph_node_button).x);
    EXPECT_NEAR(ui_element_corner(*bar.shelf).x + bar.shelf->width * 0.5f, ui.width * 0.5f, 1e-4f);
    // The cast gives null if the bubble holds another kind of content, so the assertion has to
    // come before title and description are read.
    auto* content = dynamic_cast<c_ui_vehicle_editor_basic_tool_tooltip*>(bar.loot_button->tooltip->content);
    ASSERT_NE(content, nullptr);
    EXPECT_STREQ(content->title.c_str(), "ADD LOOT");
    EXPECT_STREQ(content->description.c_str(),
                 "Loot boxes allow you to hide additional rewards in your missions. Each one will give the player a "
                 "random reward with a value between $6000 and $10000.");
    // Above the button, pointing down at it.
    EXPECT_GT(ui_element_corner(*bar.loot_button->tooltip).y, ui_element_corner(*bar.loot_button).y);
}

TEST_F(mission_editor_toolbars_test, every_object_bar_button_pushes_its_code)
{
    // Each of the three object bars has its own page: 34 for placing, 32 for the vehicle parent
    // and 35 for a selected object. The two done buttons push the same code, so only the page
    // tells them apart.
    expect_codes(34, {{root->placing_object_bar->done_button, "2", "Done"}});
    EXPECT_NEAR(ui_element_middle(*root->placing_object_bar->done_button).x, ui.width * 0.5f, 1e-4f);
    expect_codes(32, {{root->set_vehicle_parent_bar->done_button, "2", "Done"},
                      {root->set_vehicle_parent_bar->clear_parent_button, "54", "Clear Parent"}});
    auto& bar = *root->selected_object_bar;
    EXPECT_TRUE(bar.parent_button->warning_active);
    // The test does not call enable_for_component first, so it also relies on the eight tools
    // starting out enabled.
    expect_codes(35, {{bar.properties_button, "46", "Properties"},
                      {bar.parent_button->button, "53", "Parent to Vehicle"},
                      {bar.link_button, "61", "Link node."},
                      {bar.replace_vehicle_button, "55", "Replace Vehicle File"},
                      {bar.move_button, "47", "Move"},
                      {bar.rotate_button, "48", "Rotate"},
                      {bar.resize_button, "49", "Resize"},
                      {bar.delete_button, "50", "Delete"}});
}

// Each bar is a dark strip 0.14 high across the screen that slides out past its own edge
// and fades with the bar.
TEST_F(mission_editor_toolbars_test, every_bar_slides_out_past_its_edge_with_its_strip)
{
    // The sign gives the direction: with y growing upwards, 0.14 lifts the top bar over the upper
    // edge and -0.14 drops the others below the lower one. The offset equals the bar's height, so
    // a hidden bar moves by exactly its own height.
    const std::pair<c_ui_mission_editor_bar*, float> bars[] = {
        {root->top_toolbar, 0.14f},          {root->bottom_toolbar, -0.14f},
        {root->placing_object_bar, -0.14f},  {root->set_vehicle_parent_bar, -0.14f},
        {root->selected_object_bar, -0.14f}};
    for (const auto& [bar, offset] : bars)
    {
        EXPECT_FLOAT_EQ(bar->height, 0.14f);
        EXPECT_FLOAT_EQ(bar->hidden_offset.y, offset);
        EXPECT_FALSE(bar->has_background);
        const mm_color8 c = bar->bar_background->color;
        EXPECT_TRUE(c.r == 22 && c.g == 22 && c.b == 20 && c.a == 235);
        bar->set_shown(true, true);
        bar->set_alpha(ui.ctx, 100);
        EXPECT_EQ(bar->bar_background->alpha, 100) << "fades with its bar";
    }
}

struct enable_case
{
    uint32_t kind;
    uint32_t zone_type;
    // properties, parent, link, replace, move, rotate, resize, delete
    const char* enabled;
};

TEST_F(mission_editor_toolbars_test, the_selected_kind_enables_its_tools_and_a_disabled_one_pushes_nothing)
{
    // Reading a row: kind 2 with "10001101" keeps properties, move, rotate and delete, and turns
    // off parent, link, replace and resize. Properties, move and delete are on in all eight rows,
    // link only for kind 11 and replace only for kind 3. Zone type 2 takes rotate away from kind 0
    // but not from kind 10, so the type counts only together with the kind.
    const enable_case cases[] = {
        {2, 0, "10001101"},  // character
        {7, 0, "11001001"},  // vehicle button
        {11, 0, "10101101"}, // graph node
        {3, 0, "10011101"},  // vehicle
        {0, 0, "11001111"},  // mission zone
        {0, 2, "11001011"},  // a zone of type 2 does not turn
        {10, 2, "11001111"}, // zone
        {5, 0, "11001101"},  // fire
    };
    auto& bar = *root->selected_object_bar;
    // order, codes and the characters of enabled share one index, so a change to one has to be
    // made in all three.
    c_ui_element_point_button* const order[] = {bar.properties_button, bar.parent_button->button,
                                                bar.link_button,       bar.replace_vehicle_button,
                                                bar.move_button,       bar.rotate_button,
                                                bar.resize_button,     bar.delete_button};
    const char* codes[] = {"46", "53", "61", "55", "47", "48", "49", "50"};
    for (const enable_case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.zone_type));
        // The same bar goes through all the cases with no reset between them, so the call has to
        // switch tools off as well as on: link, enabled for kind 11, must be disabled again for
        // kind 3 right after it.
        bar.enable_for_component(ui.ctx, c.kind, c.zone_type);
        for (int i = 0; i < 8; ++i)
        {
            const bool enabled = c.enabled[i] == '1';
            EXPECT_EQ(order[i]->enabled != 0, enabled) << codes[i];
            // Showing the page must leave the enabled flags as enable_for_component set them,
            // since the click that follows depends on them.
            root->show_page(ui.ctx, 35, true);
            steps(2);
            // click answers an empty string when nothing was pushed.
            EXPECT_EQ(click(*order[i]), enabled ? codes[i] : "") << codes[i];
        }
    }
}

} // namespace
