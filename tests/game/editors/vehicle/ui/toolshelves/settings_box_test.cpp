/*
 * Checks the vehicle editor's settings box: a column of ten toggles that slides in and out, and
 * three strips that slide out from the column's left edge. The fixture puts a collapsed box on the
 * test screen. Tests that click call expand first, because a click lands where the element stands
 * at that moment, and then compare the commands left in the UI queue. The other tests read sizes,
 * packed colours, texts and slide positions from the widget fields. Slides advance with step, so
 * the number of steps before an expectation is part of what is tested.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_symmetry_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"
#include "game/editors/vehicle/ui/toolshelves/camera_toolshelf.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using settings_t = c_ui_vehicle_editor_settings_box;

class settings_box_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because files, ui and screen, used just below, are not
        // members of this class.
        widget_root_test::SetUp();
        build_ui_sprite_registry(files, ui.ctx);
        // add_child hands back the concrete type, so no cast is needed. The box starts collapsed,
        // and a test that wants it in place calls expand itself.
        box = screen->add_child(ui.ctx, new c_ui_vehicle_editor_settings_box(0.0f, 0.0f, 5));
    }

    // Expands the box and lets the column settle at the edge.
    void expand()
    {
        // set_expanded only starts the slide; the steps carry it out. After 120 of them the first
        // test expects slide_x to be within 1e-6 of 0.
        box->set_expanded(true);
        for (int k = 0; k < 120; ++k)
            step();
    }

    // Clicks the middle of an element and returns the commands found in the queue afterwards. The
    // queue is emptied before returning, so the next click does not report these commands again,
    // and an empty result means that nothing was pushed. The point is worked out once, so the
    // element has to be in its settled place already.
    std::vector<uint32_t> click_on(const mm_ui_element& e)
    {
        const mm_vec2 at = ui_element_middle(e);
        click_at(at.x, at.y);
        std::vector<uint32_t> out;
        for (uint32_t command : ui.commands)
            out.push_back(command);
        ui.commands.clear();
        return out;
    }

    settings_t::settings_box& panel() const { return *box->settings_panel; }

    c_ui_vehicle_editor_settings_box* box = nullptr;
};

using commands = std::vector<uint32_t>;

// The box holds the column and the widest strip; its init takes one step toward the
// collapsed place, and the strips hang off the column's left edge wherever it is.
TEST_F(settings_box_test, the_box_fits_its_strips_and_takes_one_collapsing_step_at_init)
{
    EXPECT_FLOAT_EQ(box->symmetry_toolshelf->width, 0.75f);
    EXPECT_FLOAT_EQ(box->symmetry_toolshelf->height, 0.16f);
    EXPECT_FLOAT_EQ(box->section_plane_toolshelf->width, 0.75f);
    EXPECT_FLOAT_EQ(box->camera_toolshelf->width, 0.47f);
    // The width is the column's 0.15 plus the 0.75 of the widest strip. The camera strip's 0.47
    // has no influence on it.
    EXPECT_FLOAT_EQ(box->width, 0.9f);
    // Ten buttons at a pitch of 0.14 take 1.4 of this height, which leaves 0.05 over.
    EXPECT_FLOAT_EQ(box->height, 1.45f);
    EXPECT_FLOAT_EQ(panel().width, 0.15f);
    EXPECT_FLOAT_EQ(panel().panel_background->width, 0.3f);
    // Packed colours hold alpha in the highest byte and red in the lowest, so this is red 0x16,
    // green 0x16, blue 0x14 at alpha 0xeb.
    EXPECT_EQ(math_color8_to_u32(panel().panel_background->color), 0xeb141616u);
    EXPECT_EQ(math_color8_to_u32(box->camera_toolshelf->background->color), 0xeb141616u);
    EXPECT_EQ(panel().children.get(0), panel().panel_background) << "drawn behind the buttons";
    EXPECT_FLOAT_EQ(box->slide_x, 0.028f);
    EXPECT_FLOAT_EQ(panel().x, 0.028f);
    // A strip's x is the column's x less the column's width: 0.028 - 0.15 = -0.122 here, and -0.15
    // once the column has reached 0.
    EXPECT_FLOAT_EQ(box->camera_toolshelf->x, 0.028f - 0.15f);
    // The base class pointer lets the plane strips and the camera strip, which are of different
    // classes, share one table.
    struct strip_case
    {
        c_ui_vehicle_editor_slideout_toolshelf* strip;
        float y;
    };
    // The camera strip's -0.305 is exactly the y of the third button, -0.025 - 0.14 * 2. The other
    // two strips sit slightly higher than their buttons, which are at -0.025 and -0.165.
    for (const strip_case& s : {strip_case{box->symmetry_toolshelf, -0.0125f},
                                strip_case{box->section_plane_toolshelf, -0.15875f},
                                strip_case{box->camera_toolshelf, -0.305f}})
    {
        EXPECT_FALSE(s.strip->shown);
        EXPECT_FLOAT_EQ(s.strip->y, s.y);
        // An offset of the strip's own width hides it fully and 0 puts it fully out, so the hidden
        // value is 0.75 for the plane strips and 0.47 for the camera strip.
        EXPECT_FLOAT_EQ(s.strip->offset_x, s.strip->width) << "hidden behind the column";
    }
    expand();
    EXPECT_NEAR(box->slide_x, 0.0f, 1e-6f);
    EXPECT_NEAR(box->symmetry_toolshelf->x, -0.15f, 1e-6f);
}

// Top to bottom, each toggle flips once per press and pushes its command.
TEST_F(settings_box_test, the_ten_setting_toggles_flip_and_push_their_commands)
{
    expand();
    struct row
    {
        c_ui_element_point_button_toggle* button;
        const char* icon;
        uint32_t command;
    };
    // The rows must stay in the order of the column, since the index gives the expected y. The
    // command numbers do not follow that order.
    const row rows[] = {{panel().symmetry_button, "symmetry_off", 37},
                        {panel().section_plane_button, "section_plane_off", 43},
                        {panel().camera_button, "camera", 75},
                        {panel().centre_of_mass_button, "center_of_mass", 57},
                        {panel().direction_arrows_button, "arrows", 61},
                        {panel().rotation_labels_button, "rotate_right", 58},
                        {panel().grid_lines_button, "blueprint", 62},
                        {panel().measurements_button, "measure", 59},
                        {panel().world_view_button, "wake", 63},
                        {panel().editor_warnings_button, "warning", 60}};
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        const row& r = rows[i];
        EXPECT_STREQ(r.button->sprite_name.c_str(), r.icon);
        // The y falls by 0.14 a row, from -0.025 for the first button to -0.025 - 1.26 = -1.285
        // for the tenth.
        EXPECT_FLOAT_EQ(r.button->y, -0.025f - 0.14f * float(i)) << r.icon;
        EXPECT_FALSE(r.button->toggled) << r.icon;
        EXPECT_EQ(click_on(*r.button), commands{r.command}) << r.icon;
        EXPECT_TRUE(r.button->toggled) << r.icon;
        // The second press pushes the same command as the first: the command reports a press and
        // does not carry the new state. It also leaves the toggle off again.
        EXPECT_EQ(click_on(*r.button), commands{r.command}) << r.icon;
        EXPECT_FALSE(r.button->toggled) << r.icon;
    }
    // The plane pictograms are drawn larger than the others.
    EXPECT_FLOAT_EQ(panel().symmetry_button->icon->width, 0.245f);
    EXPECT_FLOAT_EQ(panel().section_plane_button->icon->width, 0.245f);
    EXPECT_FLOAT_EQ(panel().camera_button->icon->width, 0.14f);
}

// The planes are an exclusive group (off at first): the lit plane pressed again stays lit
// and pushes again; the move widget toggles on its own.
TEST_F(settings_box_test, the_plane_strips_keep_one_plane_lit)
{
    expand();
    struct strip_case
    {
        // The data member of that name hides the class.
        class settings_t::symmetry_toolshelf* strip;
        // A strip's commands run on from this one in the order off, X, Y, Z, move widget: 38 to 42
        // for symmetry and 44 to 48 for the section plane.
        uint32_t first_command;
        const char* off_icon;
    };
    for (const strip_case& s : {strip_case{box->symmetry_toolshelf, 38, "symmetry_off"},
                                strip_case{box->section_plane_toolshelf, 44, "section_plane_off"}})
    {
        // With the second argument true the strip stands in place without sliding, so one step is
        // enough before the clicks.
        s.strip->set_shown(true, true);
        step();
        // Indexed by plane kind, so the index serves both as the distance from first_command and
        // as the button expected to be lit.
        c_ui_element_point_button_toggle* planes[] = {s.strip->plane_off_button, s.strip->plane_x_button,
                                                      s.strip->plane_y_button, s.strip->plane_z_button};
        EXPECT_STREQ(planes[0]->sprite_name.c_str(), s.off_icon);
        EXPECT_TRUE(planes[0]->toggled);
        // The repeated 2 presses the lit plane again. For symmetry the five presses push 40, 40,
        // 39, 41 and 38. Ending on 0 leaves the off button lit, which the check after the move
        // widget needs.
        for (uint32_t pick : {2u, 2u, 1u, 3u, 0u})
        {
            EXPECT_EQ(click_on(*planes[pick]), commands{s.first_command + pick}) << s.off_icon << pick;
            for (uint32_t i = 0; i < 4; ++i)
                EXPECT_EQ(planes[i]->toggled != 0, i == pick) << s.off_icon << pick;
        }
        EXPECT_EQ(click_on(*s.strip->move_widget_button), commands{s.first_command + 4});
        EXPECT_TRUE(s.strip->move_widget_button->toggled);
        EXPECT_TRUE(s.strip->plane_off_button->toggled) << "the widget is no plane";
        s.strip->set_shown(false, true);
    }
}

// Off is grey, the planes in their axis colours; the widget keeps the factory's colours.
TEST_F(settings_box_test, the_plane_buttons_take_the_grey_and_axis_colours)
{
    auto& s = *box->section_plane_toolshelf;
    struct colour_case
    {
        c_ui_element_point_button* button;
        uint32_t circle;
    };
    // With red in the low byte, 0xff2121b2 is red 178 with green and blue at 33. The grey
    // 0xff4f5152 is the 82, 81, 79 that the plane choice test passes along with DISABLED.
    const colour_case cases[] = {{s.plane_off_button, 0xff4f5152u},
                                 {s.plane_x_button, 0xff2121b2u},
                                 {s.plane_y_button, 0xff21b221u},
                                 {s.plane_z_button, 0xffb26221u}};
    for (const colour_case& c : cases)
    {
        EXPECT_EQ(math_color8_to_u32(c.button->background_colors[0]), c.circle);
        EXPECT_EQ(math_color8_to_u32(c.button->background_colors[1]), c.circle);
        // In the third colour slot the roles swap: the circle takes one colour shared by the four
        // buttons, and the icon takes the button's own circle colour.
        EXPECT_EQ(math_color8_to_u32(c.button->background_colors[2]), 0xff5678c0u);
        EXPECT_EQ(math_color8_to_u32(c.button->icon_colors[2]), c.circle);
        // Alpha 0 makes the outline invisible whatever its other channels hold, so only alpha is
        // compared.
        EXPECT_EQ(c.button->outline_colors[0].a, 0u);
        // 0.245 is 1.75 times the 0.14 of a plain icon, the same enlargement as on the column's
        // two plane buttons.
        EXPECT_FLOAT_EQ(c.button->icon->width, 0.245f);
    }
    EXPECT_EQ(math_color8_to_u32(box->camera_toolshelf->reset_camera_button->background_colors[0]), 0xff4f5152u);
    EXPECT_EQ(math_color8_to_u32(s.move_widget_button->background_colors[0]), 0xffb49140u);
}

// The strip's commands follow the column's camera command 75: reset is 76, free 77 and orbit 78.
// Orbit is lit at first, and lighting either mode puts out the other.
TEST_F(settings_box_test, the_camera_strip_resets_and_keeps_one_mode_lit)
{
    expand();
    camera_toolshelf& c = *box->camera_toolshelf;
    c.set_shown(true, true);
    step();
    EXPECT_TRUE(c.orbit_button->toggled);
    EXPECT_EQ(click_on(*c.free_button), commands{77});
    EXPECT_FALSE(c.orbit_button->toggled);
    EXPECT_TRUE(c.free_button->toggled);
    EXPECT_EQ(click_on(*c.orbit_button), commands{78});
    EXPECT_TRUE(c.orbit_button->toggled);
    EXPECT_EQ(click_on(*c.reset_camera_button), commands{76});
}

// Collapsing slides the column out and hides all three strips, with the slide.
TEST_F(settings_box_test, collapsing_hides_the_three_strips)
{
    expand();
    // A braced list in a range-for needs one element type, so the pointers are cast to the common
    // base.
    for (c_ui_vehicle_editor_slideout_toolshelf* s :
         {static_cast<c_ui_vehicle_editor_slideout_toolshelf*>(box->symmetry_toolshelf),
          static_cast<c_ui_vehicle_editor_slideout_toolshelf*>(box->section_plane_toolshelf),
          static_cast<c_ui_vehicle_editor_slideout_toolshelf*>(box->camera_toolshelf)})
        s->set_shown(true, true);
    // The strips are marked hidden within this call, before any step. Their offset is still 0
    // because they were fully out, and the next step is the first to move them.
    box->set_expanded(false);
    for (c_ui_vehicle_editor_slideout_toolshelf* s :
         {static_cast<c_ui_vehicle_editor_slideout_toolshelf*>(box->symmetry_toolshelf),
          static_cast<c_ui_vehicle_editor_slideout_toolshelf*>(box->section_plane_toolshelf),
          static_cast<c_ui_vehicle_editor_slideout_toolshelf*>(box->camera_toolshelf)})
    {
        EXPECT_FALSE(s->shown);
        EXPECT_FLOAT_EQ(s->offset_x, 0.0f) << "it slides, it does not jump";
    }
    step();
    // This is the same distance that the box covers in its one step at init.
    EXPECT_NEAR(box->slide_x, 0.028f, 1e-6f);
    // One step moves a strip by a fifth of its width, so 0.47 gives 0.094 and 0.75 gives 0.15.
    EXPECT_NEAR(box->camera_toolshelf->offset_x, 0.47f * 0.2f, 1e-6f);
    EXPECT_NEAR(box->symmetry_toolshelf->offset_x, 0.75f * 0.2f, 1e-6f);
    // Expanding again leaves the strips closed.
    box->set_expanded(true);
    EXPECT_FALSE(box->symmetry_toolshelf->shown);
}

// The editor's plane choice: the column's button shows whether a plane is on and the kind's
// icon, its bubble's status line the label in the colour, the strip the kind's button lit.
TEST_F(settings_box_test, a_plane_choice_shows_on_the_column_and_its_strip)
{
    struct choice_case
    {
        settings_t::e_plane_choice choice;
        uint32_t kind;
        const char* icon;
        const char* label;
        mm_color8 color;
    };
    // Measured while the status line still holds its first text, DISABLED. The last row brings
    // that label back, so its width must match again, while the two plane labels must measure
    // differently. A width of 0 would make that comparison meaningless.
    const float disabled_width = panel().symmetry_tooltip->status_text->layout.measured_width;
    ASSERT_GT(disabled_width, 0.0f);
    // The X plane is spanned by y and z, hence the yz icon for kind 1, and the Z plane by x and y,
    // hence xy for kind 3. The third row switches off symmetry alone, so the section plane stays
    // on Z for the checks after the loop.
    const choice_case cases[] = {{settings_t::plane_symmetry, 1, "symmetry_yz", "X PLANE", {178, 33, 33, 255}},
                                 {settings_t::plane_section, 3, "section_plane_xy", "Z PLANE", {33, 98, 178, 255}},
                                 {settings_t::plane_symmetry, 0, "symmetry_off", "DISABLED", {82, 81, 79, 255}}};
    for (const choice_case& c : cases)
    {
        SCOPED_TRACE(c.icon);
        box->show_plane_kind(ui.ctx, c.choice, c.kind, mm_string(c.label), c.color);
        const bool symmetry = c.choice == settings_t::plane_symmetry;
        c_ui_element_point_button_toggle* button =
            symmetry ? panel().symmetry_button : panel().section_plane_button;
        const c_ui_element_text* status =
            (symmetry ? panel().symmetry_tooltip : panel().section_plane_tooltip)->status_text;
        // Both plane strips are objects of this one class, so a single pointer type serves either
        // choice.
        const class settings_t::symmetry_toolshelf* strip =
            symmetry ? box->symmetry_toolshelf : box->section_plane_toolshelf;
        EXPECT_EQ(button->toggled != 0, c.kind != 0);
        EXPECT_STREQ(button->icon->sprite_name.c_str(), c.icon);
        EXPECT_STREQ(status->text.c_str(), c.label);
        EXPECT_EQ(math_color8_to_u32(status->color), math_color8_to_u32(c.color));
        // Laid out again: the glyphs take the colour and the label's width.
        EXPECT_EQ(math_color8_to_u32(status->layout.styles[0].colour), math_color8_to_u32(c.color));
        EXPECT_EQ(status->layout.measured_width == disabled_width, c.kind == 0);
        for (uint32_t k = 0; k < 4; ++k)
            EXPECT_EQ(strip->plane_button(k)->toggled != 0, k == c.kind) << k;
    }

    // A kind past the table shows nothing: the section plane still shows Z.
    box->show_plane_kind(ui.ctx, settings_t::plane_section, 4, mm_string("WRONG"), mm_color8{1, 2, 3, 255});
    EXPECT_STREQ(panel().section_plane_tooltip->status_text->text.c_str(), "Z PLANE");
    EXPECT_STREQ(panel().section_plane_button->icon->sprite_name.c_str(), "section_plane_xy");
    // Kinds run from 0 to 3, so 4 is the first one past the end. Both lookups answer it with a
    // null pointer, which a caller has to test for.
    EXPECT_EQ(box->section_plane_toolshelf->plane_button(4), nullptr);
    EXPECT_EQ(box->section_plane_toolshelf->plane_icon(4), nullptr);
}

} // namespace
