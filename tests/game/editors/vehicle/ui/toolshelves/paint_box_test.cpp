/*
 * Builds a vehicle editor paint box on a test screen, clicks its widgets and compares positions,
 * colours and pushed commands with fixed numbers. A click travels from the middle of an element
 * through the screen to the widget, which leaves a command number in ui.commands for the test to
 * drain. Swatches of one group push the same number, so which one was hit has to be read from the
 * colour or index kept beside it. Commands are only recorded here, so the tests play the editor's
 * part by calling set_edit_mode or set_swatch_color themselves. Slides and flashes advance by
 * step(), while the immediate forms take effect within the call.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_button.h"
#include "game/editors/vehicle/ui/toolshelves/paint_slider_toolshelf.h"
#include "game/editors/vehicle/ui/toolshelves/paint_toolshelf.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// Two columns make 13 full rows of this, and the expected heights and the last swatch's place
// below depend on it.
constexpr uint32_t builtin_color_count = 26;

// Packs a colour so that one comparison covers all four channels and a failure prints one number.
// Red lands in the lowest byte and alpha in the highest: {1, 2, 3, 4} gives 0x04030201.
uint32_t word(mm_color8 c)
{
    return math_color8_to_u32(c);
}

// Gives each index its own colour, so a picked colour identifies the swatch it came from. Index 7
// gives {63, 192, 7, 255}. The largest index, 25, gives 225 and 30 in the first two channels, so
// nothing wraps round a byte.
mm_color8 builtin_color(uint32_t i)
{
    return {uint8_t(i * 9), uint8_t(255 - i * 9), uint8_t(i), 255};
}

class paint_box_test : public widget_root_test
{
protected:
    // The order matters: the base fixture comes first because files, ui and screen are used right
    // after it. The swatches are added before layout() so that the box is measured with its full
    // grid, and the closing step lets every test start from an expanded, updated box.
    void SetUp() override
    {
        widget_root_test::SetUp();
        build_ui_sprite_registry(files, ui.ctx);
        box = screen->add_child(ui.ctx, new c_ui_vehicle_editor_paint_box(0.0f, 0.0f, 3, 2));
        for (uint32_t i = 0; i < builtin_color_count; ++i)
            box->swatch_grid->add_swatch(ui.ctx, builtin_color(i));
        box->layout(ui.ctx);
        box->expanded = true;
        step();
    }

    // Empties the queue as it copies it, so each expectation sees just the commands pushed since
    // the previous call. A test that clicks without calling this leaves its commands for the next
    // reader.
    std::vector<uint32_t> commands_taken()
    {
        std::vector<uint32_t> out;
        for (uint32_t command : ui.commands)
            out.push_back(command);
        ui.commands.clear();
        return out;
    }

    // Aims at the element's present middle, so a sliding or hidden element has to be brought into
    // place before it is clicked.
    void click_on(const mm_ui_element& e)
    {
        const mm_vec2 at = ui_element_middle(e);
        click_at(at.x, at.y);
    }

    // Both accessors dereference box, which is null until SetUp has run, so they belong in test
    // bodies.
    paint_slider_toolshelf& custom() const { return *box->custom_colors_toolshelf; }
    paint_toolshelf& tools() const { return *box->paint_toolshelf; }

    c_ui_vehicle_editor_paint_box* box = nullptr;
};

// The 26 built-in colours in two columns: 13 rows of 0.075, the grid 0.18 wide; the box
// stacks the tool button, the grid and the current colour and is wide enough for the grid
// and the wider toolshelf.
TEST_F(paint_box_test, the_builtin_colours_fill_a_two_column_grid_that_sizes_the_box)
{
    const c_ui_vehicle_editor_paint_box::paint_box& grid = *box->swatch_grid;
    EXPECT_FLOAT_EQ(grid.width, 0.18f);
    EXPECT_FLOAT_EQ(grid.height, 0.975f);
    struct place
    {
        uint32_t i;
        float x, y;
    };
    // Indices run along a row first: 25 is column 25 % 2 = 1 and row 25 / 2 = 12, hence x = 0.075
    // and y = -12 * 0.075 = -0.9. Going down makes y smaller.
    for (const place p : {place{0, 0.0f, 0.0f}, place{1, 0.075f, 0.0f}, place{2, 0.0f, -0.075f},
                          place{25, 0.075f, -0.9f}})
    {
        EXPECT_FLOAT_EQ(grid.swatches.get(p.i)->x, p.x) << p.i;
        EXPECT_FLOAT_EQ(grid.swatches.get(p.i)->y, p.y) << p.i;
        EXPECT_EQ(grid.swatches.get(p.i)->command, 68u);
    }
    EXPECT_FLOAT_EQ(box->paint_tool_button->y, -0.025f);
    EXPECT_FLOAT_EQ(tools().y, -0.025f);
    EXPECT_EQ(tools().anchor, 0u);
    EXPECT_EQ(custom().anchor, 6u) << "along the box's bottom";
    // The stack adds up from here: the grid's top at -0.165 less its height 0.975 puts the current
    // colour at -1.14, and another 0.165 below that gives the box height 1.305.
    EXPECT_FLOAT_EQ(grid.y, -0.165f);
    EXPECT_FLOAT_EQ(box->current_color_button->y, -1.14f);
    EXPECT_FLOAT_EQ(box->height, 1.305f);
    EXPECT_FLOAT_EQ(tools().width, 0.61f);
    EXPECT_FLOAT_EQ(box->width, std::fmax(custom().width, 0.61f) + 0.18f);
    // The background is 0.14 wider than the grid's 0.18. That extra part lies off to the left, as
    // the collapse test shows with its x of slide_x - 0.14, so the right edges of both coincide.
    EXPECT_FLOAT_EQ(box->background->width, 0.32f);
    EXPECT_FLOAT_EQ(box->background->height, 1.305f);
    // Reads as alpha 0xeb, blue 0x14, green 0x16 and red 0x16. The current colour on the next line
    // is opaque red.
    EXPECT_EQ(word(box->background->color), 0xeb141616u);
    EXPECT_EQ(word(box->current_color_button->color), 0xff0000ffu);
    for (const c_ui_vehicle_editor_slideout_toolshelf* shelf :
         {static_cast<const c_ui_vehicle_editor_slideout_toolshelf*>(&tools()),
          static_cast<const c_ui_vehicle_editor_slideout_toolshelf*>(&custom())})
    {
        EXPECT_FALSE(shelf->shown);
        EXPECT_FLOAT_EQ(shelf->offset_x, -shelf->width) << "hidden to the left";
    }
}

// A built-in swatch remembers its colour as the picked one and pushes 68; the tool button
// and the current colour open their toolshelves.
TEST_F(paint_box_test, the_box_buttons_push_their_commands)
{
    // Swatches 7 and 24 lie in different columns and push the same 68, so picked_color is the only
    // thing here that tells the two clicks apart.
    click_on(*box->swatch_grid->swatches.get(7));
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{68}));
    EXPECT_EQ(word(box->swatch_grid->picked_color), word(builtin_color(7)));
    click_on(*box->swatch_grid->swatches.get(24));
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{68}));
    EXPECT_EQ(word(box->swatch_grid->picked_color), word(builtin_color(24)));
    click_on(*box->paint_tool_button);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{49}));
    EXPECT_TRUE(box->paint_tool_button->toggled);
    click_on(*box->current_color_button);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{50}));
}

// Collapsing slides the grid and its buttons out past the left edge a fifth of the way per
// step, the toolshelves following to the box's edge.
TEST_F(paint_box_test, collapsing_slides_the_grid_out_by_a_fifth_a_step)
{
    box->expanded = false;
    // Repeats the easing by hand: 0, then -0.036, then -0.0648, each step covering a fifth of what
    // is left to -0.18.
    float expected = 0.0f;
    for (int k = 0; k < 30; ++k)
    {
        step();
        expected += (-0.18f - expected) * 0.2f;
        ASSERT_NEAR(box->slide_x, expected, 1e-5f) << k;
    }
    // After 30 steps about 0.18 * 0.8^30 = 0.0002 is still left, so the slide is close to its end
    // but must not have reached it.
    EXPECT_GT(box->slide_x, -0.18f);
    // Everything moves by the same slide_x on top of its own resting place, so the parts keep
    // their distances to each other while the box collapses.
    EXPECT_NEAR(box->background->x, box->slide_x - 0.14f, 1e-6f);
    EXPECT_NEAR(tools().x, 0.18f + box->slide_x, 1e-6f);
    EXPECT_NEAR(custom().x, 0.18f + box->slide_x, 1e-6f);
    EXPECT_NEAR(box->paint_tool_button->x, 0.02f + box->slide_x, 1e-6f);
    EXPECT_NEAR(box->current_color_button->x, 0.02f + box->slide_x, 1e-6f);
}

// The tools light one at a time, the brush at first; a lit tool stays lit when clicked again.
TEST_F(paint_box_test, the_paint_tools_light_one_at_a_time)
{
    // Shown with immediate set, so the tool buttons are in their final place when the clicks are
    // aimed at them.
    tools().set_shown(true, true);
    step();
    EXPECT_TRUE(tools().brush_button->toggled);
    struct tool_case
    {
        c_ui_element_point_button_toggle* button;
        uint32_t command;
        const char* sprite;
    };
    // Fill appears twice in a row to cover pressing a tool that is already lit: it pushes 53 again
    // and stays lit. Brush comes last, so its lighting up again after the others is covered too.
    const tool_case cases[] = {{tools().additive_button, 54, "paint_add"},
                               {tools().replace_button, 52, "paint_replace"},
                               {tools().fill_button, 53, "paint_fill"},
                               {tools().fill_button, 53, "paint_fill"},
                               {tools().brush_button, 51, "paint_mode"}};
    for (const tool_case& c : cases)
    {
        click_on(*c.button);
        EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{c.command})) << c.sprite;
        EXPECT_STREQ(c.button->sprite_name.c_str(), c.sprite);
        // Compares every button with the clicked one, which proves both that it is lit and that
        // the other three are dark.
        for (auto* b : {tools().brush_button, tools().additive_button, tools().replace_button, tools().fill_button})
            EXPECT_EQ(b->toggled != 0, b == c.button) << c.sprite;
    }
}

// "new" turns add mode on: every custom swatch flashes and the button shows the cross; the
// clicked swatch is selected and pushes 69, and the editor's overwrite ends add mode.
TEST_F(paint_box_test, add_mode_flashes_the_custom_swatches_until_one_is_overwritten)
{
    paint_slider_toolshelf& shelf = custom();
    ASSERT_EQ(shelf.custom_swatches.size(), 35u);
    EXPECT_EQ(shelf.custom_grid->columns, 9u);
    EXPECT_EQ(shelf.custom_grid->items.get(0), shelf.add_button);
    shelf.set_shown(true, true);
    step();
    EXPECT_STREQ(shelf.add_button->icon->sprite_name.c_str(), "new");

    // The click itself only pushes 70. The test then flips edit_mode as the receiver of that
    // command would, which makes the same button serve to enter and to leave add mode.
    click_on(*shelf.add_button);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{70}));
    shelf.set_edit_mode(!shelf.edit_mode);
    step();
    EXPECT_STREQ(shelf.add_button->icon->sprite_name.c_str(), "action_cross");
    for (const c_ui_vehicle_editor_paint_button* swatch : shelf.custom_swatches)
        EXPECT_TRUE(swatch->flashing) << swatch->index;

    // Clicking selects the slot and records the colour it had before being overwritten,
    // 0xff3b3d3e, which is {62, 61, 59, 255}.
    c_ui_vehicle_editor_paint_button& slot = *shelf.custom_swatches.get(4);
    click_on(slot);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{69}));
    EXPECT_EQ(shelf.selected_index, 4u);
    EXPECT_EQ(word(shelf.selected_color), 0xff3b3d3eu);
    const mm_color8 paint{10, 20, 30, 255};
    // No step lies between this call and the checks, so the swatch's stored colour and its visible
    // disc both have to change inside the call.
    shelf.set_swatch_color(ui.ctx, shelf.selected_index, paint);
    EXPECT_EQ(word(slot.color), word(paint));
    EXPECT_EQ(word(slot.swatch_circle->color), word(paint)) << "the disc at once";
    // Overwriting a swatch is a separate call from leaving add mode. The flashing is expected to
    // be over once this has run and a step has passed.
    shelf.set_edit_mode(false);
    step();
    EXPECT_STREQ(shelf.add_button->icon->sprite_name.c_str(), "new");
    for (const c_ui_vehicle_editor_paint_button* swatch : shelf.custom_swatches)
        EXPECT_FALSE(swatch->flashing) << swatch->index;

    // A slot without swatch changes none.
    shelf.set_swatch_color(ui.ctx, 35, mm_color8{1, 2, 3, 4});
    // Index 35 is one past the last swatch, 34. The colour passed for it packs to 0x04030201, so
    // finding that word on a swatch would mean the call had written to a wrong slot.
    for (const c_ui_vehicle_editor_paint_button* swatch : shelf.custom_swatches)
        EXPECT_NE(word(swatch->color), 0x04030201u) << swatch->index;
}

// The selection is the swatch last clicked: a click on a slider afterwards selects nothing
// again, even when that swatch's colour changed meanwhile.
TEST_F(paint_box_test, a_click_beside_the_swatches_keeps_the_selection)
{
    paint_slider_toolshelf& shelf = custom();
    shelf.set_shown(true, true);
    step();
    click_on(*shelf.custom_swatches.get(2));
    EXPECT_EQ(shelf.selected_index, 2u);
    // Recolouring the selected swatch makes the stored selection differ from the swatch. If the
    // slider click read the selection again, selected_color would become the new red instead of
    // staying 0xff3b3d3e.
    shelf.set_swatch_color(ui.ctx, 2, mm_color8{200, 0, 0, 255});
    click_on(*shelf.red_slider);
    EXPECT_EQ(shelf.selected_index, 2u);
    EXPECT_EQ(word(shelf.selected_color), 0xff3b3d3eu) << "the selection was read again";
    click_on(*shelf.custom_swatches.get(2));
    // A fresh click on the swatch does read its colour: red 200 is 0xc8 in the lowest byte under
    // an opaque alpha.
    EXPECT_EQ(word(shelf.selected_color), 0xff0000c8u);
}

// Covers the jump and the slow slide alike. No step runs after hiding, so set_shown itself has to
// clear edit_mode and every flashing flag, and each pass turns add mode on anew so the second does
// not lean on the first.
TEST_F(paint_box_test, hiding_the_custom_colours_ends_add_mode)
{
    paint_slider_toolshelf& shelf = custom();
    for (const bool immediate : {true, false})
    {
        shelf.set_shown(true, true);
        shelf.set_edit_mode(true);
        shelf.set_shown(false, immediate);
        EXPECT_FALSE(shelf.edit_mode) << immediate;
        for (const c_ui_vehicle_editor_paint_button* swatch : shelf.custom_swatches)
            EXPECT_FALSE(swatch->flashing) << immediate;
    }
}

// The sliders stack under the grid; the toolshelf keeps a margin of 0.05 round them.
TEST_F(paint_box_test, the_custom_colours_toolshelf_wraps_its_content)
{
    const paint_slider_toolshelf& shelf = custom();
    EXPECT_FLOAT_EQ(shelf.custom_grid->y, -shelf.heading->height);
    // A gap of 0.025 separates the grid from the first slider, and the sliders then follow at
    // 0.075 each. The content therefore ends 0.075 below the blue slider's y.
    EXPECT_FLOAT_EQ(shelf.red_slider->y, shelf.custom_grid->y - shelf.custom_grid->height - 0.025f);
    EXPECT_FLOAT_EQ(shelf.green_slider->y, shelf.red_slider->y - 0.075f);
    EXPECT_FLOAT_EQ(shelf.blue_slider->y, shelf.green_slider->y - 0.075f);
    EXPECT_FLOAT_EQ(shelf.content->height, 0.075f - shelf.blue_slider->y);
    // The 0.1 is the 0.05 margin counted on both sides.
    EXPECT_FLOAT_EQ(shelf.width, shelf.custom_grid->width + 0.1f);
    EXPECT_FLOAT_EQ(shelf.height, shelf.content->height + 0.1f);
    EXPECT_FLOAT_EQ(shelf.background->width, shelf.width);
    EXPECT_FLOAT_EQ(shelf.background->height, shelf.height);
    mm_vec2 margin{};
    math_vec2_sub(margin, ui_element_corner(*shelf.content), ui_element_corner(shelf));
    // The shelf is still hidden in this test, so its content is shifted by offset_x while the
    // shelf's own corner is not. The vertical margin has no such shift.
    EXPECT_NEAR(margin.x, 0.05f + shelf.offset_x, 1e-5f) << "centred";
    EXPECT_NEAR(margin.y, 0.05f, 1e-5f) << "centred";
    // One slider per colour byte, hence whole steps from 0 to 255.
    for (const c_ui_element_slider* s : {shelf.red_slider, shelf.green_slider, shelf.blue_slider})
    {
        EXPECT_FLOAT_EQ(s->min_value, 0.0f);
        EXPECT_FLOAT_EQ(s->max_value, 255.0f);
        EXPECT_FLOAT_EQ(s->step, 1.0f);
    }
}

// A hidden toolshelf sits a whole side away toward its slide direction; shown or hidden
// without `immediate`, the content moves a fifth of the remaining way per step.
TEST_F(paint_box_test, a_toolshelf_slides_a_fifth_of_the_way_a_step_toward_its_side)
{
    struct side_case
    {
        uint32_t direction;
        float x, y;
    };
    // The distances are the shelf's own size: its height 0.16 for directions 0 and 1, its width
    // 0.61 for 2 and 3. One axis is zero in every row.
    const side_case sides[] = {{0, 0.0f, 0.16f}, {1, 0.0f, -0.16f}, {2, -0.61f, 0.0f}, {3, 0.61f, 0.0f}};
    for (const side_case& s : sides)
    {
        auto* shelf = screen->add_child(ui.ctx, new paint_toolshelf(1.0f, -0.5f, 0.16f, 0, s.direction));
        EXPECT_FALSE(shelf->shown);
        EXPECT_FLOAT_EQ(shelf->get_slide_target().x, s.x) << s.direction;
        EXPECT_FLOAT_EQ(shelf->get_slide_target().y, s.y) << s.direction;
        EXPECT_FLOAT_EQ(shelf->offset_x, s.x) << "hidden at once";
        EXPECT_FLOAT_EQ(shelf->offset_y, s.y);
        shelf->set_shown(true, false);
        // Starts from the hidden offset and keeps four fifths per step, because the shown target
        // is zero: -0.61 becomes -0.488, then -0.3904.
        mm_vec2 expected{s.x, s.y};
        for (int k = 0; k < 12; ++k)
        {
            step();
            expected.x *= 0.8f;
            expected.y *= 0.8f;
            ASSERT_NEAR(shelf->offset_x, expected.x, 1e-5f) << s.direction << " step " << k;
            ASSERT_NEAR(shelf->offset_y, expected.y, 1e-5f) << s.direction << " step " << k;
            EXPECT_FLOAT_EQ(shelf->background->x, shelf->offset_x);
            EXPECT_FLOAT_EQ(shelf->shelf->y, shelf->offset_y);
        }
        // Since one axis stays at zero, the sum is the remaining distance on the other. After 12
        // steps that is about 0.042 of 0.61, or 0.011 of 0.16.
        EXPECT_NE(shelf->offset_x + shelf->offset_y, 0.0f) << "it never snaps";
        // Hides the shelf in the middle of its slide, so the jump has to start from a partial
        // offset and carry the background and the shelf along without a step.
        shelf->set_shown(false, true);
        EXPECT_FLOAT_EQ(shelf->offset_x, s.x);
        EXPECT_FLOAT_EQ(shelf->offset_y, s.y);
        EXPECT_FLOAT_EQ(shelf->background->x, s.x) << "the content moved with the jump";
        EXPECT_FLOAT_EQ(shelf->shelf->y, s.y);
    }
}

// The pulse moves every byte toward white: halfway at the start of each second, white a
// quarter in, the plain colour three quarters in.
TEST(paint_button_flash, the_pulse_moves_every_byte_toward_white_once_a_second)
{
    const mm_color8 c{100, 0, 200, 128};
    struct pulse
    {
        uint32_t t;
        uint32_t expected;
    };
    // At 0 each byte goes half the way to 255 and is cut to a whole number: 100 to 177, 0 to 127,
    // 200 to 227 and 128 to 191, which packs to 0xbfe37fb1. Alpha pulses like the rest. 4000000750
    // still fits in 32 bits and is 750 ms into its second, so it must match the 750 row.
    const pulse cases[] = {{0, 0xbfe37fb1u},    {250, 0xffffffffu},  {750, 0x80c80064u},
                           {1250, 0xffffffffu}, {4000000750u, 0x80c80064u}};
    for (const pulse& p : cases)
        EXPECT_EQ(word(paint_button_flash_color(c, p.t)), p.expected) << p.t;
}

TEST_F(paint_box_test, a_flashing_swatch_pulses_and_shows_its_colour_again_after)
{
    c_ui_vehicle_editor_paint_button& swatch = *box->swatch_grid->swatches.get(3);
    swatch.flashing = true;
    bool brighter = false;
    // A single step may fall where the pulse shows the plain colour, so the loop waits for a
    // visible change and gives up after 40 steps. Until then no frame may be darker than the
    // swatch, as the pulse only moves toward white.
    for (int k = 0; k < 40 && !brighter; ++k)
    {
        step();
        const mm_color8 shown = swatch.swatch_circle->color;
        EXPECT_GE(shown.r, swatch.color.r);
        EXPECT_GE(shown.g, swatch.color.g);
        brighter = word(shown) != word(swatch.color);
    }
    EXPECT_TRUE(brighter);
    // The flash alters the disc and leaves swatch.color alone, which is why one step after it ends
    // is enough to bring the plain colour back.
    swatch.flashing = false;
    step();
    EXPECT_EQ(word(swatch.swatch_circle->color), word(swatch.color));
}

} // namespace
