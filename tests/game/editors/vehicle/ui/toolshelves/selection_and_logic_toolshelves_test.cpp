/*
 * Checks three side panels of the vehicle editor, for making a selection, for a selection on the
 * clipboard and for logic mode, each inside a holder that clips it. Tests of behaviour put a
 * holder on the screen through hold(), click its buttons and compare the drained command numbers
 * and the toggled flags. The fit test adds the holders directly, because it needs them in their
 * hidden starting state. Nothing here acts on the commands, so any change in the toggles comes
 * from the buttons and their panel alone.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule_vertical.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_make_selection.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_toolshelf_logic_mode.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{

class side_toolshelves_test : public widget_root_test
{
protected:
    // The sprite registry is built before any panel exists. Each test creates the holders it
    // needs, so no panel is shared between tests.
    void SetUp() override
    {
        widget_root_test::SetUp();
        build_ui_sprite_registry(files, ui.ctx);
    }

    // A template because each holder has its own toolshelf type, whose buttons the tests reach
    // through the returned pointer. The panel is shown at once and one step is run, so its buttons
    // are in place before the first click.
    template <class H>
    H* hold(H* holder)
    {
        screen->add_child(ui.ctx, holder);
        holder->toolshelf->set_shown(true, true);
        step();
        return holder;
    }

    // Clears the queue after copying it, so the result of one click never contains the commands of
    // an earlier one.
    std::vector<uint32_t> commands_taken()
    {
        std::vector<uint32_t> out;
        for (uint32_t command : ui.commands)
            out.push_back(command);
        ui.commands.clear();
        return out;
    }

    // Clicks the element and returns what it pushed.
    std::vector<uint32_t> click_on(const mm_ui_element& e)
    {
        const mm_vec2 at = ui_element_middle(e);
        click_at(at.x, at.y);
        return commands_taken();
    }
};

using commands = std::vector<uint32_t>;

// Each holder takes its panel's width plus 0.01 and its background's height; the panel
// starts hidden a whole width to the left and slides and fades in.
TEST_F(side_toolshelves_test, the_panels_start_hidden_and_their_holders_fit_them)
{
    auto* make = screen->add_child(ui.ctx, new c_ui_vehicle_editor_selection_grid_toolshelf_make_selection);
    auto* clip = screen->add_child(ui.ctx, new c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard);
    auto* logic = screen->add_child(ui.ctx, new c_ui_vehicle_editor_toolshelf_logic_mode);
    struct fit
    {
        // Base class pointers let one loop check three unrelated holder types.
        c_ui_element_clip_container* holder;
        c_ui_vehicle_editor_side_toolshelf* panel;
        float height;
    };
    for (const fit& f : {fit{make, make->toolshelf, 0.89f}, fit{clip, clip->toolshelf, 0.75f},
                         fit{logic, logic->toolshelf, 0.84f}})
    {
        EXPECT_FALSE(f.panel->shown);
        // The holder's 0.15 is this hidden distance of 0.14 plus 0.01. The background is twice
        // 0.14 wide, and both it and the holder are 0.05 taller than the panel, for example 0.94
        // for 0.89.
        EXPECT_FLOAT_EQ(f.panel->offset.x, -0.14f);
        EXPECT_FLOAT_EQ(f.panel->height, f.height);
        EXPECT_FLOAT_EQ(f.panel->background->width, 0.28f);
        EXPECT_FLOAT_EQ(f.panel->background->height, f.height + 0.05f);
        EXPECT_EQ(math_color8_to_u32(f.panel->background->color), 0xeb141616u);
        EXPECT_EQ(f.holder->anchor, 3u);
        EXPECT_FLOAT_EQ(f.holder->width, 0.15f);
        EXPECT_FLOAT_EQ(f.holder->height, f.height + 0.05f);
    }
    struct separator_case
    {
        const c_ui_element_rectangle* line;
        float y;
    };
    // The top lines sit at the same height in both panels. The bottom ones differ by 0.14, just as
    // the panel heights 0.89 and 0.75 do.
    const separator_case separators[] = {{make->toolshelf->separator_top, -0.4325f},
                                         {make->toolshelf->separator_bottom, -0.7375f},
                                         {clip->toolshelf->separator_top, -0.4325f},
                                         {clip->toolshelf->separator_bottom, -0.5975f}};
    for (const separator_case& c : separators)
    {
        // Stops the test before a missing line is dereferenced.
        ASSERT_NE(c.line, nullptr);
        EXPECT_FLOAT_EQ(c.line->y, c.y);
        EXPECT_FLOAT_EQ(c.line->width, 0.098f);
        EXPECT_EQ(c.line->anchor, 1u) << "centred on the column";
    }
}

// Move and resize form an exclusive pair: move again stays lit and pushes 80 again, resize
// turns it off; the push buttons push their commands.
TEST_F(side_toolshelves_test, the_make_selection_buttons_push_their_commands)
{
    auto* holder = hold(new c_ui_vehicle_editor_selection_grid_toolshelf_make_selection);
    auto& p = *holder->toolshelf;
    EXPECT_TRUE(p.move_button->toggled);
    EXPECT_FALSE(p.resize_button->toggled);
    // The braces build a list holding the single value 80, so this demands exactly one command.
    // Parentheses would make 80 zeros instead.
    EXPECT_EQ(click_on(*p.move_button), commands{80});
    EXPECT_TRUE(p.move_button->toggled) << "the lit gizmo stays lit";
    EXPECT_EQ(click_on(*p.resize_button), commands{81});
    EXPECT_FALSE(p.move_button->toggled);
    EXPECT_TRUE(p.resize_button->toggled);
    // Returns from resize to move, so the pair is shown to switch in both directions.
    EXPECT_EQ(click_on(*p.move_button), commands{80});
    EXPECT_TRUE(p.move_button->toggled);
    EXPECT_FALSE(p.resize_button->toggled);

    const std::pair<c_ui_element_point_button*, uint32_t> pushes[] = {
        {p.reset_button, 82}, {p.cut_button, 83}, {p.copy_button, 84}, {p.load_button, 88}};
    for (const auto& [button, command] : pushes)
        EXPECT_EQ(click_on(*button), commands{command}) << button->sprite_name.c_str();
    // The four push buttons clicked above must not disturb the move and resize pair.
    EXPECT_TRUE(p.move_button->toggled);
}

// The clear-logic button pushes nothing while the editor keeps it disabled.
TEST_F(side_toolshelves_test, the_on_clipboard_buttons_push_their_commands)
{
    auto* holder = hold(new c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard);
    auto& p = *holder->toolshelf;
    // Reset pushes 82 here as it does in the make-selection panel.
    const std::pair<c_ui_element_point_button*, uint32_t> pushes[] = {{p.paste_button, 85},
                                                                       {p.clear_logic_button, 89},
                                                                       {p.reset_button, 82},
                                                                       {p.save_button, 87},
                                                                       {p.clear_selection_button, 86}};
    for (const auto& [button, command] : pushes)
        EXPECT_EQ(click_on(*button), commands{command}) << button->sprite_name.c_str();
    // The same button pushed 89 in the loop above, so the empty result now comes from disabling it
    // and not from a click that missed.
    p.clear_logic_button->set_enabled(ui.ctx, false);
    EXPECT_EQ(click_on(*p.clear_logic_button), commands{});
}

// At most one logic toggle is lit: another one takes over, the lit one pressed turns all
// six off; every press pushes 97.
TEST_F(side_toolshelves_test, at_most_one_logic_kind_is_lit)
{
    auto* holder = hold(new c_ui_vehicle_editor_toolshelf_logic_mode);
    auto& p = *holder->toolshelf;
    c_ui_element_point_button_toggle* all[] = {p.data_button,  p.composite_button, p.electric_button,
                                               p.video_button, p.audio_button,     p.rope_button};
    // Collects every lit toggle, so comparing the result with a list of one checks both which
    // toggle is lit and that no other is.
    auto lit = [&]() {
        std::vector<c_ui_element_point_button_toggle*> out;
        for (auto* t : all)
            if (t->toggled)
                out.push_back(t);
        return out;
    };
    using toggles = std::vector<c_ui_element_point_button_toggle*>;
    // Data is lit from the start, before any click.
    EXPECT_EQ(lit(), toggles{p.data_button});
    EXPECT_EQ(click_on(*p.electric_button), commands{97});
    EXPECT_EQ(lit(), toggles{p.electric_button});
    EXPECT_EQ(click_on(*p.rope_button), commands{97});
    EXPECT_EQ(lit(), toggles{p.rope_button});
    // This is where the group differs from the move and resize pair: pressing the lit toggle turns
    // it off and leaves none lit, yet 97 is still pushed.
    EXPECT_EQ(click_on(*p.rope_button), commands{97});
    EXPECT_EQ(lit(), toggles{}) << "the lit one pressed again draws no links";
    // Starts from the state with nothing lit, so a toggle must also light when there is no other
    // to take over from.
    EXPECT_EQ(click_on(*p.data_button), commands{97});
    EXPECT_EQ(lit(), toggles{p.data_button});
}

// Each toggle's bar shows its kind's colour, and refresh_colors paints it again.
TEST_F(side_toolshelves_test, the_logic_bars_take_their_kind_colours)
{
    auto* holder = hold(new c_ui_vehicle_editor_toolshelf_logic_mode);
    auto& p = *holder->toolshelf;
    // Pairs each button with its kind number. The numbers do not follow the button order, so a bar
    // coloured by its position in the panel would fail.
    const std::pair<c_ui_element_point_button_toggle*, int32_t> kinds[] = {
        {p.data_button, 0},  {p.composite_button, 5}, {p.electric_button, 4},
        {p.video_button, 6}, {p.audio_button, 7},     {p.rope_button, 8}};
    std::set<uint32_t> distinct;
    for (const auto& [toggle, kind] : kinds)
        distinct.insert(logic_kind_get_color(kind));
    // With two equal colours, swapped bars would pass unnoticed, so the test stops here if the set
    // has merged any.
    ASSERT_EQ(distinct.size(), 6u) << "the kinds' colours must differ for this test";
    for (const auto& [toggle, kind] : kinds)
    {
        ASSERT_NE(toggle->indicator_vertical, nullptr);
        EXPECT_EQ(math_color8_to_u32(toggle->indicator_vertical->color), logic_kind_get_color(kind)) << kind;
        // Overwrites the bar with a marker colour, 0x04030201 when packed, so that the second
        // round of checks passes only if refresh_colors really repaints it.
        toggle->indicator_vertical->set_color(ui.ctx, mm_color8{1, 2, 3, 4});
    }
    holder->refresh_colors(ui.ctx);
    for (const auto& [toggle, kind] : kinds)
        EXPECT_EQ(math_color8_to_u32(toggle->indicator_vertical->color), logic_kind_get_color(kind)) << kind;
}

} // namespace
