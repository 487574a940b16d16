/*
 * Checks two small dialogs of the vehicle editor: the loading screen, whose spinner is placed from
 * the measured width of its text, and the measurements panel, which prints a size as coloured
 * text. Both are built on a fresh screen and start hidden, and both are driven through a single
 * setter, set_text or set_size. The last fixture repeats one measurement under a locale with a
 * decimal comma.
 */
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_loading_screen.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_measurements.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/comma_locale.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{

class editor_loading_screen_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        build_ui_sprite_registry(files, ui.ctx);
        screen_view = screen->add_child(ui.ctx, new c_ui_vehicle_editor_loading_screen);
    }

    // The line is centred, so its end lies half its width from the middle: a width of 0.4 puts the
    // spinner at 0.27. It reads the current layout, so call it after the text has changed.
    float spinner_x_expected() const { return screen_view->text_element->layout.measured_width * 0.5f + 0.07f; }

    c_ui_vehicle_editor_loading_screen* screen_view = nullptr;
};

// It starts hidden on "Loading..." with the spinner just past the line's end; a new line
// moves the spinner, the same line again lays nothing out.
TEST_F(editor_loading_screen_test, a_line_is_laid_out_once_and_the_spinner_follows_its_end)
{
    EXPECT_FALSE(screen_view->shown);
    EXPECT_FALSE(screen_view->visible) << "hidden at once, not fading out";
    EXPECT_STREQ(screen_view->text_element->text.c_str(), "Loading...");
    EXPECT_FLOAT_EQ(screen_view->text_element->width, 0.8f);
    EXPECT_FLOAT_EQ(screen_view->text_element->height, 0.14f);
    EXPECT_EQ(screen_view->text_element->anchor, 4u);
    EXPECT_EQ(screen_view->icon->anchor, 4u);
    EXPECT_FLOAT_EQ(screen_view->icon->width, 0.075f);
    const float loading_width = screen_view->text_element->layout.measured_width;
    // Without a real width the spinner check would only compare the fixed 0.07 offset.
    ASSERT_GT(loading_width, 0.0f);
    EXPECT_FLOAT_EQ(screen_view->icon->x, spinner_x_expected());
    EXPECT_FLOAT_EQ(screen_view->icon->y, 0.0f);

    screen_view->set_text(ui.ctx, mm_string("Uploading the vehicle to the Workshop"));
    // The geometry pointer serves as the mark of a layout: if the same line were laid out again,
    // the pointer would be a different one.
    const mm_resource_geometry* laid_out = screen_view->text_element->layout.geometry;
    EXPECT_GT(screen_view->text_element->layout.measured_width, loading_width);
    EXPECT_FLOAT_EQ(screen_view->icon->x, spinner_x_expected());

    screen_view->set_text(ui.ctx, mm_string("Uploading the vehicle to the Workshop"));
    EXPECT_EQ(screen_view->text_element->layout.geometry, laid_out) << "the same line laid out again";
}

class editor_measurements_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        build_ui_sprite_registry(files, ui.ctx);
        auto* made = new c_ui_vehicle_editor_measurements;
        // The size is set before add_child, because the label takes over the panel's 0.9 by 0.1
        // and nothing resizes it later.
        made->width = 0.9f;
        made->height = 0.1f;
        panel = screen->add_child(ui.ctx, made);
    }

    // Points into the label's current text, so read it straight after set_size and do not keep it.
    const char* shown_text() const { return panel->label->label->text.c_str(); }

    c_ui_vehicle_editor_measurements* panel = nullptr;
};

// A size counts voxels of 0.25 m and may be negative; the sign is dropped, so -8 reads "8
// (2.00m)". The markers <1> to <3> pick each axis's style, and <0> the paler one of the "x"
// between them.
TEST_F(editor_measurements_test, each_axis_shows_its_length_in_voxels_and_metres_in_its_colour)
{
    EXPECT_FALSE(panel->shown);
    EXPECT_FALSE(panel->visible);
    EXPECT_FLOAT_EQ(panel->label->width, 0.9f);
    EXPECT_FLOAT_EQ(panel->label->height, 0.1f);
    EXPECT_STREQ(panel->label->sprite_name.c_str(), "resize");
    // A reference and not a copy, so the checks at the end see the styles as the later layouts
    // left them.
    const mm_font_text& layout = panel->label->label->layout;
    EXPECT_EQ(math_color8_to_u32(layout.styles[0].colour), 0x64ffffffu);
    EXPECT_EQ(math_color8_to_u32(layout.styles[1].colour), 0xff2121b2u);
    EXPECT_EQ(math_color8_to_u32(layout.styles[2].colour), 0xff21b221u);
    EXPECT_EQ(math_color8_to_u32(layout.styles[3].colour), 0xffb26221u);

    struct size_case
    {
        int32_t x, y, z;
        const char* text;
    };
    // The last case goes through 2147483648, one more than an int32_t can hold, so the length
    // cannot be had by negating the size in 32 bits; a quarter of it is 536870912.
    const size_case cases[] = {
        {12, -8, 1, "<1>12 (3.00m) <0>x <2>8 (2.00m) <0>x <3>1 (0.25m)"},
        {1, 1, 1, "<1>1 (0.25m) <0>x <2>1 (0.25m) <0>x <3>1 (0.25m)"},
        {0, -3, 7, "<1>0 (0.00m) <0>x <2>3 (0.75m) <0>x <3>7 (1.75m)"},
        // The most negative size has no positive twin: its length is still printed whole.
        {INT_MIN, 0, 0, "<1>2147483648 (536870912.00m) <0>x <2>0 (0.00m) <0>x <3>0 (0.00m)"},
    };
    for (const size_case& c : cases)
    {
        panel->set_size(ui.ctx, c.x, c.y, c.z);
        EXPECT_STREQ(shown_text(), c.text) << c.x << " " << c.y << " " << c.z;
    }
    // The markers keep their colours across layouts.
    EXPECT_EQ(math_color8_to_u32(layout.styles[0].colour), 0x64ffffffu);
    EXPECT_EQ(math_color8_to_u32(layout.styles[3].colour), 0xffb26221u);
}

// The metres keep their decimal point where the process's locale writes a comma.
class measurements_in_comma_locale_test : public editor_measurements_test
{
protected:
    void SetUp() override
    {
        editor_measurements_test::SetUp();
        // The helper returns an empty string on success and otherwise the reason, which becomes
        // the skip message on machines without such a locale.
        const std::string missing = test_enter_comma_locale();
        if (!missing.empty())
            GTEST_SKIP() << missing;
    }
    void TearDown() override
    {
        // Runs after a skip too. The locale belongs to the whole process, so it is put back before
        // anything else is taken down.
        test_leave_comma_locale();
        editor_measurements_test::TearDown();
    }
};

// The text must match the first case above exactly; number formatting that follows the locale
// would write "3,00m".
TEST_F(measurements_in_comma_locale_test, metres_keep_a_decimal_point)
{
    panel->set_size(ui.ctx, 12, -8, 1);
    EXPECT_STREQ(shown_text(), "<1>12 (3.00m) <0>x <2>8 (2.00m) <0>x <3>1 (0.25m)");
}

} // namespace
