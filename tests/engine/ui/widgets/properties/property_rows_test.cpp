/*
 * Checks that property rows carry values between their controls and the fields they are bound to.
 * A test points a row at a field of the edited object, and row() adds it to the drawer, which
 * fills the control from that field. The test then changes the control or the object and calls
 * frame(), which updates the UI and has the rows commit. The bound pointer and the range settings
 * therefore have to be set before row(). Display rows run the other way and print the object's
 * current value on a frame.
 */
#include "support/widget_root_fixture.h"

#include "engine/foundation/math/mm_mat4.h"
#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_checkbox.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_divider.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_flag.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_display_f32.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_hue.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_radar.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_float.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_infix_expression.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_label.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_string.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_vec3_display.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Packed with alpha in the top byte and red in the lowest, so 0xff0000dc is an opaque red of 220.
constexpr uint32_t row_red = 0xff0000dcu;
constexpr uint32_t light = 0xffe6e6e6u;
constexpr uint32_t row_grey = 0xff4f5152u;

// Text 27 as the game's table gives it.
class status_texts : public mm_ui_services
{
public:
    // Any other id yields an empty string. Expression rows show text 27 as the status of a valid
    // formula.
    mm_string get_text(uint32_t id) const override
    {
        return id == 27 ? mm_string("no errors detected") : mm_string();
    }
    bool get_action_binding_text(const mm_string&, mm_string&) const override { return false; }
    bool is_action_pad_button(const mm_string&, int32_t, uint32_t) const override { return false; }
};

// What a panel's rows are bound to.
struct edited_object
{
    uint32_t flags = 0;
    bool on = false;
    float power = 0.0f;
    float hue = 0.0f;
    float fov_x = 0.25f;
    float fov_y = 0.25f;
    c_editable_float amount;
    mm_string name{"pump"};
    mm_string formula;
    // Picked for printing with two decimals: a negative component, and 0.126, which has to round
    // up to 0.13.
    float position[3] = {1.0f, -2.5f, 0.126f};
    mm_mat4 rotation = math_mat4_make_identity();
};

// A drawer of rows bound to an edited object; the owner's per-frame commit on every row.
class property_rows : public widget_root_test
{
protected:
    // The base set-up comes first, because the drawer needs the screen and the context. The texts
    // are registered before any row exists, so rows can look them up from the start.
    void SetUp() override
    {
        widget_root_test::SetUp();
        ui_services_register(&texts);
        drawer = screen->add_child(ui.ctx, new c_ui_component_properties_drawer(0.84f, 1.72f));
        drawer->shown = 1;
    }
    void TearDown() override
    {
        // texts is a member of this fixture, so it is unregistered before the fixture goes away;
        // otherwise the global registration would point at a dead object.
        ui_services_register(nullptr);
        widget_root_test::TearDown();
    }

    template <class R>
    R* row(R* r)
    {
        drawer->add_row(ui.ctx, r);
        rows.push_back(r);
        return r;
    }

    // One frame: the UI update, then every row writes back.
    void frame()
    {
        // The update runs before the commits, so rows write back what their controls hold after
        // this frame's step.
        step();
        for (c_ui_properties_element* r : rows)
            r->commit_value(platform, ui.ctx, nullptr);
    }

    // Replaces the whole content at once instead of sending keys. The bound object sees the new
    // text only at the next commit.
    static void type_text(c_ui_element_editbox* box, mm_ui_context& ctx, const char* text)
    {
        box->content->set_text(ctx, mm_string(text));
    }

    status_texts texts;
    edited_object object;
    c_ui_component_properties_drawer* drawer = nullptr;
    std::vector<c_ui_properties_element*> rows;
};

} // namespace

TEST_F(property_rows, a_flag_row_sets_its_masked_bit_and_leaves_a_cleared_bit_alone)
{
    auto* flag = new c_ui_properties_element_flag;
    flag->bound = &object.flags;
    // The bit number wraps at 32, so 33 selects bit 1, mask 0x2. With 0x4 already set, switching
    // on gives 0x6 and leaves the other bit alone.
    flag->bit = 33;
    flag->label = mm_string("Locked");
    row(flag);
    flag->selector->add_option(ui.ctx, false, mm_string("Off"));
    flag->selector->add_option(ui.ctx, true, mm_string("On"));
    flag->selector->set_value(true, true);
    object.flags = 0x4;
    frame();
    EXPECT_EQ(object.flags, 0x6u);

    flag->selector->set_value(false, true);
    frame();
    EXPECT_EQ(object.flags, 0x4u);
    // A second commit with the selector still off must change nothing. Toggling the bit instead of
    // clearing it would bring back 0x6.
    frame();
    EXPECT_EQ(object.flags, 0x4u);
}

TEST_F(property_rows, slider_rows_write_the_scaled_value_snapped_to_their_step)
{
    auto* slider = new c_ui_properties_element_slider;
    slider->bound = &object.power;
    slider->label = mm_string("Power");
    slider->min = 0.0f;
    slider->max = 10.0f;
    slider->step = 0.5f;
    slider->scale = 2.0f;
    object.power = 6.0f;
    row(slider);
    // Placed from the bound value divided by the scale.
    EXPECT_FLOAT_EQ(slider->slider->get_value(), 3.0f);
    // The fraction 0.274 of the range 0 to 10 is 2.74, which the 0.5 step snaps to 2.5; times the
    // scale of 2, the object receives 5.
    slider->slider->fraction = 0.274f;
    frame();
    EXPECT_FLOAT_EQ(object.power, 5.0f);

    // A step of 0 means no snapping. The row and its inner slider each hold a step, and both are
    // cleared, so 2.74 passes through and is written as 5.48.
    slider->step = 0.0f;
    slider->slider->step = 0.0f;
    frame();
    EXPECT_FLOAT_EQ(object.power, 2.0f * 2.74f);

    auto* display = new c_ui_properties_element_slider_display_f32;
    object.amount = c_editable_float::construct_from_value(4.0f);
    display->bound = &object.amount;
    display->max = 10.0f;
    display->step = 1.0f;
    display->scale = 0.5f;
    row(display);
    // The same scaling with a factor below one: 4 / 0.5 = 8 on the slider. The fraction 0.3 then
    // gives 3, written back as 1.5 in both the number and its text.
    EXPECT_FLOAT_EQ(display->slider->get_value(), 8.0f);
    display->slider->fraction = 0.3f;
    frame();
    EXPECT_FLOAT_EQ(object.amount.value, 1.5f);
    EXPECT_STREQ(object.amount.c_str(), "1.5");
}

TEST_F(property_rows, a_hue_row_writes_the_fraction_and_recolours_the_swatch_on_a_byte_change)
{
    auto* hue = new c_ui_properties_element_slider_hue;
    hue->bound = &object.hue;
    hue->label = mm_string("Hue");
    hue->saturation = 1.0f;
    hue->brightness = 1.0f;
    row(hue);
    // The slider counts in percent while the object stores a fraction, so 37 is shown as 37% and
    // committed as 0.37.
    hue->slider->set_value(ui.ctx, 37.0f);
    EXPECT_STREQ(hue->slider->value_text->text.c_str(), "37%");
    frame();
    EXPECT_FLOAT_EQ(object.hue, 0.37f);
    mm_color8 expected{};
    math_color8_from_hsv(expected, 0.37f, 1.0f, 1.0f);
    // The swatch is compared as packed bytes with the same HSV conversion, using the row's full
    // saturation and brightness.
    EXPECT_EQ(math_color8_to_u32(hue->swatch->color), math_color8_to_u32(expected));

    hue->slider->set_value(ui.ctx, 60.0f);
    frame();
    EXPECT_FLOAT_EQ(object.hue, 0.6f);
    math_color8_from_hsv(expected, object.hue, 1.0f, 1.0f);
    EXPECT_EQ(math_color8_to_u32(hue->swatch->color), math_color8_to_u32(expected));
}

TEST_F(property_rows, the_radar_row_rounds_its_angles_and_prints_whole_metres)
{
    auto* radar = new c_ui_properties_element_slider_radar;
    radar->fov_x = &object.fov_x;
    radar->fov_y = &object.fov_y;
    radar->range = 1000.0f;
    row(radar);
    frame();
    EXPECT_FLOAT_EQ(object.fov_x, 0.25f);
    // Both readings in this test fit range * 0.0004 / (fov_x * fov_y). Here that is 1000 * 0.0004
    // / 0.0625 = 6.4, printed as the whole number 6 with two zero decimals; at 0.02 by 0.02 the
    // full 1000 is reached.
    EXPECT_STREQ(radar->range_text->text.c_str(), "6.00m");
    EXPECT_STREQ(radar->fov_x_slider->value_text->text.c_str(), "0.25%");
    // The row encloses its three lines.
    EXPECT_GT(radar->height, 2.0f * 0.075f);

    radar->fov_x_slider->set_value(ui.ctx, 0.02f);
    radar->fov_y_slider->set_value(ui.ctx, 0.02f);
    frame();
    EXPECT_FLOAT_EQ(object.fov_y, 0.02f);
    EXPECT_STREQ(radar->range_text->text.c_str(), "1000.00m");
}

TEST_F(property_rows, a_float_row_writes_zero_in_red_until_its_text_is_a_number)
{
    object.amount = c_editable_float::construct_from_text(mm_string("1.2a"));
    auto* number = new c_ui_properties_element_text_float;
    number->bound = &object.amount;
    number->label = mm_string("Amount");
    row(number);
    frame();
    // The text does not count as 1.2 with a stray letter: the whole entry is rejected, and the
    // object gets the value 0 and the text "0". Red marks the rejection.
    EXPECT_EQ(object.amount.value, 0.0f);
    EXPECT_STREQ(object.amount.c_str(), "0");
    EXPECT_EQ(math_color8_to_u32(number->edit_box->content->text_color), row_red);

    type_text(number->edit_box, ui.ctx, "1.5");
    frame();
    EXPECT_EQ(object.amount.value, 1.5f);
    EXPECT_STREQ(object.amount.c_str(), "1.5");
    EXPECT_EQ(math_color8_to_u32(number->edit_box->content->text_color), light);

    // An empty box also commits 0, but it is not an error, so the text keeps its normal colour.
    type_text(number->edit_box, ui.ctx, "");
    frame();
    EXPECT_EQ(object.amount.value, 0.0f);
    EXPECT_EQ(math_color8_to_u32(number->edit_box->content->text_color), light);
}

TEST_F(property_rows, an_expression_row_checks_a_changed_text_once)
{
    auto* formula = new c_ui_properties_element_text_infix_expression;
    formula->bound = &object.formula;
    formula->label = mm_string("Function");
    row(formula);
    struct text_case
    {
        const char* text;
        bool error;
    };
    // The failing text comes first, so the second pass also shows that the status recovers from
    // red to grey.
    for (const text_case& c : {text_case{"sin(", true}, text_case{"x+y", false}})
    {
        SCOPED_TRACE(c.text);
        type_text(formula->edit_box, ui.ctx, c.text);
        frame();
        // The text reaches the object even when it does not parse; an error changes only the
        // status line.
        EXPECT_STREQ(object.formula.c_str(), c.text);
        EXPECT_EQ(math_color8_to_u32(formula->status_text->color), c.error ? row_red : row_grey);
        if (c.error)
            EXPECT_STRNE(formula->status_text->text.c_str(), "no errors detected");
        else
            EXPECT_STREQ(formula->status_text->text.c_str(), "no errors detected");
    }
    // Unchanged: not checked again, so a status put there stays.
    formula->status_text->text = mm_string("kept");
    frame();
    EXPECT_STREQ(formula->status_text->text.c_str(), "kept");

    auto* condition = new c_ui_properties_element_text_infix_expression_bool;
    // The row holds a pointer to this local, so frames that commit the row have to stay inside the
    // test body.
    mm_string bool_formula;
    condition->bound = &bool_formula;
    row(condition);
    // Adding the row is enough to switch the editor to boolean highlighting.
    EXPECT_TRUE(condition->edit_box->content->highlight_bool);
    type_text(condition->edit_box, ui.ctx, "x&!y");
    frame();
    EXPECT_STREQ(condition->status_text->text.c_str(), "no errors detected");
    // The operator lacks its right operand, so the check must fail after the valid text before it.
    type_text(condition->edit_box, ui.ctx, "x&");
    frame();
    EXPECT_EQ(math_color8_to_u32(condition->status_text->color), row_red);
}

TEST_F(property_rows, displays_print_the_bound_vector_and_rotation)
{
    auto* position = new c_ui_properties_element_vec3_display;
    // The row points at the live array and prints it again on a frame, so later changes to the
    // object need no notification.
    position->bound = object.position;
    position->icon_sprite = mm_string("move_axis");
    row(position);
    auto* rotation = new c_ui_properties_element_rotation_display;
    rotation->bound = &object.rotation;
    rotation->icon_sprite = mm_string("rotate");
    row(rotation);
    frame();
    EXPECT_STREQ(position->value_label->text.c_str(), "[1.00, -2.50, 0.13]");
    EXPECT_STREQ(rotation->value_label->text.c_str(), "[0.00, 0.00, 0.00]");
    math_mat4_set_euler(object.rotation, 0.5f, 0.0f, 0.0f);
    frame();
    EXPECT_STREQ(rotation->value_label->text.c_str(), "[0.50, 0.00, 0.00]");
    // A value that prints as zero carries no sign.
    object.position[0] = -0.001f;
    frame();
    EXPECT_STREQ(position->value_label->text.c_str(), "[0.00, -2.50, 0.13]");
}

TEST_F(property_rows, checkbox_and_string_rows_write_back_and_display_rows_do_nothing)
{
    object.on = true;
    auto* check = new c_ui_properties_element_checkbox;
    check->bound = &object.on;
    row(check);
    auto* name = new c_ui_properties_element_text_string;
    name->bound = &object.name;
    row(name);
    auto* label = new c_ui_properties_element_text_label;
    label->label = mm_string("Mass");
    label->value_text = mm_string("12 t");
    row(label);
    // Label and divider rows are also committed by frame(), which passes over them without effect.
    row(new c_ui_properties_element_divider);
    // The controls already show the bound values here, since adding a row fills them before any
    // frame has run.
    EXPECT_STREQ(name->edit_box->get_text().c_str(), "pump");
    EXPECT_TRUE(check->checkbox->checked);

    check->checkbox->checked = 0;
    // Punctuation must reach the object unchanged. The character filter is checked separately
    // below: it accepts '~' and refuses '<'.
    type_text(name->edit_box, ui.ctx, "pump: #2 [aft]");
    frame();
    EXPECT_FALSE(object.on);
    EXPECT_STREQ(object.name.c_str(), "pump: #2 [aft]");
    EXPECT_TRUE(name->edit_box->content->allows('~'));
    EXPECT_FALSE(name->edit_box->content->allows('<'));
}

TEST_F(property_rows, a_string_longer_than_its_box_is_kept_until_edited)
{
    // Long enough to exceed what the edit box holds. Committing the box's own shortened text would
    // cut the object's name merely because it was displayed.
    const std::string long_name(300, 'n');
    object.name = mm_string(long_name.c_str());
    auto* name = new c_ui_properties_element_text_string;
    name->bound = &object.name;
    row(name);
    // The editors commit every row every frame, also when only selecting an object.
    frame();
    frame();
    EXPECT_STREQ(object.name.c_str(), long_name.c_str());

    // Once the text is edited, the box's content replaces the long name completely.
    type_text(name->edit_box, ui.ctx, "short");
    frame();
    EXPECT_STREQ(object.name.c_str(), "short");
}

TEST_F(property_rows, a_tall_row_moves_the_rows_below_at_the_next_drawer_update)
{
    auto* first = new c_ui_properties_element_checkbox;
    first->bound = &object.on;
    first->label = mm_string("short");
    row(first);
    auto* wrapped = new c_ui_properties_element_checkbox;
    wrapped->bound = &object.on;
    wrapped->label = mm_string("a label much longer than the label column can hold on one line");
    row(wrapped);
    auto* below = new c_ui_properties_element_checkbox;
    below->bound = &object.on;
    row(below);
    EXPECT_FLOAT_EQ(first->height, 0.075f);
    EXPECT_GT(wrapped->height, 0.075f);
    // Rows are stacked by their real heights with a 0.025 gap after each, and this already holds
    // before a step. Three one-line rows would put the last at -0.2; the wrapped label pushes it
    // lower.
    EXPECT_FLOAT_EQ(below->y, -(first->height + wrapped->height + 2.0f * 0.025f));

    // Grown later: the rows below follow at the next update.
    wrapped->height += 0.1f;
    const float before = below->y;
    frame();
    EXPECT_FLOAT_EQ(below->y, before - 0.1f);

    drawer->clear(ui.ctx);
    EXPECT_TRUE(drawer->scroll_container->items.empty());
}
