/*
 * Exercises the ten-slot hotbar of the component chooser: dropping and assigning entries, the
 * stored keys, clicks, marks, tooltips and highlights. Slots point at entries owned by the tests,
 * while an array of strings kept by the fixture holds one key for each slot and is passed into the
 * calls that change it. Assigning an entry updates slot, key and tooltip together and restarts the
 * pop-in, which then advances with the steps. Button clicks come out as command numbers in the
 * ui's queue.
 */
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_highlight.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_stock_indicator.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/logic/microprocessor_definition.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

class component_hotbar_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        build_ui_sprite_registry(files, ui.ctx);
        hotbar = screen->add_child(ui.ctx, new c_ui_component_hotbar(0.2f, 0.3f));
        // For a block entry the definition's file name is the key that gets stored. The entry just
        // points at the definition, so both live in the fixture.
        block_definition.file_name = mm_string("01_block");
        block.definition = &block_definition;
    }

    c_ui_component_hotbar::hotbar_slot* slot(uint32_t i) const { return hotbar->slots.get(i); }
    // Drops the entry with the cursor over a point given from the root's lower-left corner.
    void drop_at(const component_chooser_entry& entry, mm_vec2 at)
    {
        // The drop takes cursor coordinates, so the point measured from the root's corner is
        // converted first.
        const mm_platform_cursor c = cursor_at(at.x, at.y);
        hotbar->drop_entry(platform, ui.ctx, keys, &entry, c.x, c.y);
    }
    // Aims at the middle of a slot, half a side in from its lower-left corner, so the hit does not
    // depend on how edges are treated.
    void drop_on(const component_chooser_entry& entry, uint32_t i)
    {
        const float half = c_ui_component_hotbar::slot_side / 2.0f;
        const mm_vec2 lower_left = corner(*slot(i));
        drop_at(entry, mm_vec2{lower_left.x + half, lower_left.y + half});
    }

    // Returns the queued commands and empties the queue, so every check sees just what happened
    // since the last one.
    std::vector<uint32_t> commands_taken()
    {
        std::vector<uint32_t> out;
        for (uint32_t command : ui.commands)
            out.push_back(command);
        ui.commands.clear();
        return out;
    }

    c_ui_component_hotbar* hotbar = nullptr;
    // Runs parallel to the slots: keys[i] belongs to slot i, and an empty string means no entry is
    // stored there.
    mm_string keys[c_ui_component_hotbar::slot_count];
    component_definition block_definition;
    component_chooser_entry block;
    // Never put in a slot; it serves the search that must find nothing.
    component_chooser_entry hotbar_absent;
};

// An entry sits in one slot only: dropping it elsewhere empties its old slot and key, and a
// mark follows the drop; a drop beside every slot changes nothing.
TEST_F(component_hotbar_test, dropping_moves_an_entry_and_its_key_between_slots)
{
    // Ten slots of 0.14 side by side make 1.4.
    EXPECT_FLOAT_EQ(hotbar->width, 1.4f);
    EXPECT_FLOAT_EQ(hotbar->height, 0.14f);
    ASSERT_EQ(hotbar->slots.size(), 10u);
    hotbar->assign_entry(ui.ctx, keys, &block, slot(3));
    drop_on(block, 5);
    EXPECT_EQ(slot(3)->entry, nullptr);
    EXPECT_TRUE(keys[3].empty());
    EXPECT_EQ(slot(5)->entry, &block);
    EXPECT_STREQ(keys[5].c_str(), "01_block");
    EXPECT_EQ(hotbar->marked_slot, nullptr) << "no mark, none made";
    // Slots 0 and 3 are both empty by now; the search returns the lowest one.
    EXPECT_EQ(hotbar->find_empty_slot(), slot(0));
    EXPECT_TRUE(hotbar->contains_entry(&block));
    // Empty slots hold a null entry, yet asking for null must answer no instead of matching one of
    // them.
    EXPECT_FALSE(hotbar->contains_entry(nullptr));
    EXPECT_FALSE(hotbar->contains_entry(&hotbar_absent));

    // With a mark on slot 5, moving its entry to slot 1 has to take the mark along and clear the
    // flag on the old slot.
    hotbar->set_marked_slot(slot(5));
    drop_on(block, 1);
    EXPECT_EQ(hotbar->marked_slot, slot(1));
    EXPECT_EQ(slot(1)->marked, 1);
    EXPECT_EQ(slot(5)->marked, 0);

    // The point is centred on slot 1 but 0.05 below its lower edge, so it misses the whole bar.
    const mm_vec2 below = corner(*slot(1));
    drop_at(block, mm_vec2{below.x + 0.07f, below.y - 0.05f});
    EXPECT_EQ(slot(1)->entry, &block) << "a drop beside the slots changes nothing";
    EXPECT_STREQ(keys[1].c_str(), "01_block");
    EXPECT_EQ(hotbar->marked_slot, slot(1));
}

// Each kind stores the key that finds it again; an entry without what it shows leaves the
// key as it was.
TEST_F(component_hotbar_test, a_slot_stores_the_key_of_its_entry_kind)
{
    microprocessor_node_description node_type;
    microprocessor_definition design;
    struct row
    {
        component_chooser_entry entry;
        const char* key;
    };
    // A node type's key is its index plus one as text: index 0 gives "1" and index 11 gives "12".
    component_chooser_entry first_node;
    first_node.kind = component_chooser_entry_node_type;
    first_node.node_type = &node_type;
    component_chooser_entry later_node = first_node;
    later_node.node_type_index = 11;
    component_chooser_entry saved;
    saved.kind = component_chooser_entry_microcontroller;
    saved.design = &design;
    saved.design_path = mm_string("microprocessors/adder.xml");
    component_chooser_entry lost_design = saved;
    // The path is still set here. The missing design alone is enough to leave the key untouched.
    lost_design.design = nullptr;
    component_chooser_entry lost_node = first_node;
    lost_node.node_type = nullptr;
    const row rows[] = {{block, "01_block"},       {first_node, "1"},  {later_node, "12"},
                        {saved, "microprocessors/adder.xml"}, {lost_design, "kept"}, {lost_node, "kept"},
                        {component_chooser_entry{}, "kept"}};
    for (const row& r : rows)
    {
        // Written anew in every round, so an untouched key can be told from one left by the round
        // before.
        keys[2] = mm_string("kept");
        hotbar->assign_entry(ui.ctx, keys, &r.entry, slot(2));
        EXPECT_STREQ(keys[2].c_str(), r.key);
        // The slot takes the entry even when no key is stored. It keeps the address, so the
        // entries must stay in place while the slot is in use.
        EXPECT_EQ(slot(2)->entry, &r.entry);
        // A null entry is ignored and does not empty the slot; a slot is emptied when its entry
        // moves to another one.
        hotbar->assign_entry(ui.ctx, keys, nullptr, slot(2));
        EXPECT_EQ(slot(2)->entry, &r.entry) << "no entry, no change";
    }
}

// The picture pops in over the blends, and assigning the entry to its own slot again plays
// the pop-in once more.
TEST_F(component_hotbar_test, assigning_an_entry_to_its_own_slot_replays_the_pop_in)
{
    hotbar->assign_entry(ui.ctx, keys, &block, slot(4));
    EXPECT_STREQ(slot(4)->icon->sprite_name.c_str(), "component");
    step();
    EXPECT_EQ(slot(4)->icon->alpha, 0) << "the first step holds the start";
    // Runs the blends to their end, so the restart below is visible as a drop back to 0.
    for (int i = 0; i < 25; ++i)
        step();
    EXPECT_FLOAT_EQ(slot(4)->opacity.get(), 1.0f);
    EXPECT_FLOAT_EQ(slot(4)->icon->width, c_ui_component_hotbar::slot_side);
    EXPECT_FLOAT_EQ(slot(4)->image->width, c_ui_component_hotbar::slot_side);
    EXPECT_EQ(slot(4)->icon->alpha, 255);

    // An entry normally leaves its old slot when assigned. Here old and new slot are the same, so
    // that clean-up must not wipe the entry or the key just stored.
    hotbar->assign_entry(ui.ctx, keys, &block, slot(4));
    EXPECT_EQ(slot(4)->entry, &block);
    EXPECT_STREQ(keys[4].c_str(), "01_block");
    // The blends are back at 0 right after the call, before any step.
    EXPECT_FLOAT_EQ(slot(4)->opacity.get(), 0.0f);
    EXPECT_FLOAT_EQ(slot(4)->scale.get(), 0.0f);
    // The first step still holds the start value, so it takes a second one before the opacity
    // rises.
    step();
    step();
    EXPECT_GT(slot(4)->opacity.get(), 0.0f);
    EXPECT_LT(slot(4)->icon->width, c_ui_component_hotbar::slot_side);
}

// A press starts a drag, a release picks the slot, and a second release within 30 steps
// opens the chooser first; the release after that is a plain one again.
TEST_F(component_hotbar_test, a_slot_button_pushes_its_press_release_and_double_click_commands)
{
    // 0.07 is half a slot side, so the clicks land in the middle of slot 6.
    const mm_vec2 lower_left = corner(*slot(6));
    const mm_platform_cursor c = cursor_at(lower_left.x + 0.07f, lower_left.y + 0.07f);
    ui.on_cursor_move(platform, c, 0.0f, 0.0f, 0);
    ui.on_mouse_button(platform, c, 0, 1);
    // The press alone pushes 93, and 94 follows with the release.
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{93}));
    ui.on_mouse_button(platform, c, 0, 0);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{94}));
    EXPECT_EQ(hotbar->clicked_slot, slot(6));
    // Ten steps stay well inside the window of 30, so the next release counts as the second of a
    // double click.
    for (int i = 0; i < 10; ++i)
        step();
    click_at(lower_left.x + 0.07f, lower_left.y + 0.07f);
    // 95 must come ahead of 94: the chooser is opened before the slot is picked.
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{93, 95, 94}));
    // No step has passed since the double click, yet 95 does not come again. A double click uses
    // up the earlier release, so a third click cannot pair with the second.
    click_at(lower_left.x + 0.07f, lower_left.y + 0.07f);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{93, 94}));
}

// The outline's alpha follows a sine of the steps since marking, scaled from -1..1 to 0..255. Step
// 1 gives about 153, step 8 about 255 and step 24 about 0.
TEST_F(component_hotbar_test, a_marked_slots_outline_pulses_and_stops_when_unmarked)
{
    hotbar->set_marked_slot(slot(2));
    // One period is about 31 steps, so 40 cover a full swing up and down.
    for (uint32_t n = 1; n <= 40; ++n)
    {
        step();
        const float expected = (std::sin(float(n) / 5.0f) + 1.0f) * 0.5f * 255.0f;
        // The pulse is kept as a whole number, hence the tolerance of one.
        EXPECT_NEAR(float(slot(2)->pulse_alpha), expected, 1.0f) << n;
        EXPECT_EQ(slot(3)->pulse_alpha, 0);
    }
    hotbar->set_marked_slot(nullptr);
    step();
    // Unmarking also resets the counter, so a later mark starts the wave from its beginning.
    EXPECT_EQ(slot(2)->pulse_counter, 0u);
    EXPECT_EQ(slot(2)->pulse_alpha, 0);
}

// A slot's tooltip names its entry, describes it and prices it, the cost line between the
// description and the hint; infinite money still shows the price. An emptied slot has no
// tooltip.
TEST_F(component_hotbar_test, a_slot_tooltip_names_describes_and_prices_its_entry)
{
    microprocessor_node_description node_type;
    node_type.name = mm_string("Add");
    microprocessor_definition design;
    design.name = mm_string("Pump control");
    design.description = mm_string("Runs the pumps.");
    // The block's value is what its cost line shows; the node type and the design are priced at 0.
    block_definition.value = 120;
    component_chooser_entry node;
    node.kind = component_chooser_entry_node_type;
    node.node_type = &node_type;
    component_chooser_entry saved;
    saved.kind = component_chooser_entry_microcontroller;
    saved.design = &design;
    // Title and description are std::string so that they copy the text out of the temporaries the
    // getters return.
    struct row
    {
        const component_chooser_entry* entry;
        std::string title;
        std::string description;
        const char* cost;
    };
    // Titles are expected in capitals. The node type has no description set and shows the default
    // sentence, while the design brings its own.
    const row rows[] = {
        {&block, block.get_display_name().to_upper().c_str(), block_definition.get_short_description().c_str(),
         "$120 EACH"},
        {&node, "ADD", "No description set for microcontroller component.", "$0 EACH"},
        {&saved, "PUMP CONTROL", "Runs the pumps.", "$0 EACH"},
    };
    // The setting is shared, so its value is kept and put back in each round. The ASSERT below
    // leaves the test before the setting is touched.
    const bool infinite_before = game_settings_get_game_mode_settings().infinite_money;
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.title);
        hotbar->assign_entry(ui.ctx, keys, r.entry, slot(7));
        const auto* content = slot(7)->tooltip_content;
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(slot(7)->button->tooltip, slot(7)->tooltip);
        EXPECT_EQ(content->title->text.c_str(), r.title);
        EXPECT_EQ(content->description->text.c_str(), r.description);
        EXPECT_STREQ(content->cost->text_icon->text.c_str(), r.cost);
        EXPECT_STREQ(content->hint->text.c_str(), "(double-click to expand)");
        // The lines hang from one another downwards, each placed from the one above: margin,
        // title, 0.025, separator, 0.025, description, cost, hint. A longer description therefore
        // pushes the cost and the hint down.
        const float m = content->margin;
        EXPECT_FLOAT_EQ(content->title->y, -m);
        EXPECT_FLOAT_EQ(content->separator->y, -m - content->title->height - 0.025f);
        EXPECT_FLOAT_EQ(content->description->y, content->separator->y - 0.025f);
        EXPECT_FLOAT_EQ(content->cost->y, content->description->y - content->description->height);
        EXPECT_FLOAT_EQ(content->hint->y, content->cost->y - content->cost->height);
        // The hint's lower edge is a negative y. Negating it gives the depth reached, and the
        // lower margin is added to that.
        EXPECT_FLOAT_EQ(content->height, -(content->hint->y - content->hint->height) + m);

        game_settings_get_game_mode_settings().infinite_money = true;
        // A step lets the tooltip react to the setting. Were the cost line hidden, the hint would
        // no longer sit one cost height below it.
        step();
        EXPECT_STREQ(content->cost->text_icon->text.c_str(), r.cost) << "shown under infinite money too";
        EXPECT_FLOAT_EQ(content->hint->y, content->cost->y - content->cost->height);
        game_settings_get_game_mode_settings().infinite_money = infinite_before;
        step();
    }
    // The loop left the design in slot 7. Moving it to slot 8 must drop the button's tooltip as
    // well as the slot's pointers, or the button would go on offering the tooltip of an entry that
    // has left.
    hotbar->assign_entry(ui.ctx, keys, &saved, slot(8));
    EXPECT_EQ(slot(7)->entry, nullptr);
    EXPECT_EQ(slot(7)->button->tooltip, nullptr);
    EXPECT_EQ(slot(7)->tooltip_content, nullptr);
}

// The bar under a slot shows while its entry is the chosen one and the slot is not marked;
// a design read again is shown afresh, an unchanged one is left alone.
TEST_F(component_hotbar_test, slots_follow_the_chosen_entry_and_changed_designs)
{
    hotbar->assign_entry(ui.ctx, keys, &block, slot(0));
    step();
    EXPECT_EQ(slot(0)->highlight->shown, 0);
    // The selected flag is read during a step, so the bar changes after the next step and not at
    // once.
    block.selected = 1;
    step();
    EXPECT_EQ(slot(0)->highlight->shown, 1);
    // The entry is still selected here; the mark takes precedence over the bar.
    hotbar->set_marked_slot(slot(0));
    step();
    EXPECT_EQ(slot(0)->highlight->shown, 0) << "the outline marks it instead";
    hotbar->set_marked_slot(nullptr);

    microprocessor_definition design;
    design.name = mm_string("Old");
    component_chooser_entry saved;
    saved.kind = component_chooser_entry_microcontroller;
    saved.design = &design;
    hotbar->assign_entry(ui.ctx, keys, &saved, slot(1));
    // The pop-in has to finish first. At opacity 1 a wrongly restarted blend would show in the
    // check for the unchanged design.
    for (int i = 0; i < 25; ++i)
        step();
    // Comparing the pointer shows whether the tooltip was rebuilt; it is not used after the second
    // refresh.
    const c_ui_element_capsule_tooltip* first_tooltip = slot(1)->tooltip;
    hotbar->refresh_changed_microcontrollers(ui.ctx);
    EXPECT_EQ(slot(1)->tooltip, first_tooltip) << "unchanged";
    EXPECT_FLOAT_EQ(slot(1)->opacity.get(), 1.0f);
    design.name = mm_string("New");
    // The changed flag is what makes the refresh show the slot again, with a new title and the
    // pop-in from 0.
    design.changed = true;
    hotbar->refresh_changed_microcontrollers(ui.ctx);
    EXPECT_STREQ(slot(1)->tooltip_content->title->text.c_str(), "NEW");
    EXPECT_FLOAT_EQ(slot(1)->opacity.get(), 0.0f) << "pops in again";
    EXPECT_FLOAT_EQ(slot(0)->opacity.get(), 1.0f) << "a block is left alone";
}

} // namespace
