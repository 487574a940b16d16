/*
 * Builds and updates single lines of the key bindings list: a button action with its keyboard and
 * gamepad boxes, or an axis action with a selector, a meter and an invert button. init creates the
 * parts once, and refresh copies the bound action's current state into them; the rows only read
 * that action and never write it. Both kinds share the base's outline, which pulses while
 * capturing is set. set_alpha keeps the row's alpha so that update can combine it with the pulse.
 */
#include "game/ui/settings/c_ui_main_menu_settings_view_key_table.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/input/c_input_action.h"
#include "game/services/input/input_binding_names.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cmath>

namespace
{

constexpr mm_color8 row_text_color{230, 230, 230, 255};
constexpr mm_color8 row_unbound_color{82, 81, 79, 255};
constexpr mm_color8 row_accent_color{192, 120, 86, 255};
constexpr mm_color8 row_box_hover_color{64, 145, 180, 255};
constexpr mm_color8 row_box_color{42, 41, 39, 255};
constexpr float row_glyph_scale = 0.0005f;
constexpr float row_line_spacing = 0.8f;
constexpr uint32_t clear_text = 954;
constexpr uint32_t invert_text = 955;
constexpr uint32_t none_text = 491;
constexpr float tooltip_width = 0.28f;

bool same_color(mm_color8 a, mm_color8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A row's texts change rarely: the mesh is rebuilt only when the text or colour did.
void show_text(mm_ui_context& ctx, c_ui_element_text* element, const mm_string& text, mm_color8 color)
{
    // A key row without a gamepad column passes its null gamepad_text here on every refresh.
    if (element == nullptr)
        return;
    // New text takes the new colour along in the same rebuild, so the colour check further down
    // matters only when the text is unchanged.
    if (!(element->text == text))
    {
        element->text = text;
        element->color = color;
        element->refresh_text(ctx);
        return;
    }
    if (!same_color(element->color, color))
    {
        element->color = color;
        element->update_color(ctx);
    }
}

// Labels start with an empty string; the row's refresh fills them in, so a row has to be refreshed
// once before it shows any text.
c_ui_element_text* make_label(float x, float width, float height, uint32_t anchor, uint32_t text_anchor)
{
    return new c_ui_element_text(x, 0.0f, width, height, anchor, mm_string(), text_anchor, row_text_color,
                                 row_glyph_scale, row_line_spacing, false);
}

c_ui_element_rectangle_button* make_box(float x, float width, float height)
{
    auto* box = new c_ui_element_rectangle_button(x, 0.0f, width, height, 2, 0, row_box_color, row_box_hover_color,
                                                  row_accent_color, false);
    // Gamepad navigation passes over the key boxes.
    box->navigable = 0;
    return box;
}

} // namespace

// The row keeps only a pointer, so the action must outlive it and stay at the same address. A null
// input gives is_axis 0, but refresh needs a real action.
c_ui_main_menu_settings_view::key_table::action::action(float x_offset, float y_offset, float box_width,
                                                        float box_height, uint32_t anchor_kind, c_input_action* input)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {}), bound_action(input),
      is_axis(input != nullptr && input->is_axis ? 1 : 0)
{
}

void c_ui_main_menu_settings_view::key_table::action::update(mm_platform& platform, mm_ui_context& ctx)
{
    if (capturing)
    {
        ++pulse_step;
        // Swings between 0 and 1 with a period of 2 pi / 0.2, about 31 updates. Step 1 gives 0.5 +
        // 0.5 * sin(0.2), about 0.6, and step 8 is nearly 1. The speed follows the number of
        // updates, not elapsed time.
        pulse = 0.5f + 0.5f * std::sin(0.2f * float(pulse_step));
    }
    else
    {
        // A pulse of 0 makes the outline fully transparent below, so clearing capturing is enough
        // to hide it.
        pulse = 0.0f;
    }
    // The pulse scales the row's own alpha, so the outline fades together with the row: alpha 128
    // at pulse 0.5 gives 64.
    if (outline != nullptr)
        outline->set_alpha(ctx, uint8_t(float(alpha) * pulse));
    c_ui_element_composite_ext::update(platform, ctx);
}

void c_ui_main_menu_settings_view::key_table::action::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Kept because update recomputes the outline's alpha from it on every pass.
    alpha = value;
    set_parts_alpha(ctx, value);
    if (outline != nullptr)
        outline->set_alpha(ctx, uint8_t(float(value) * pulse));
}

// Overrides call this first for the label and then add their own parts. The outline is left out
// because its alpha also depends on the pulse.
void c_ui_main_menu_settings_view::key_table::action::set_parts_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (label != nullptr)
        label->set_alpha(ctx, value);
}

// Key rows

void c_ui_main_menu_settings_view::key_table::key_action::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    label = add_child(ctx, make_label(0.0f, w / 3.0f, h, 0, 3));

    // For a row with w = 1.5 and h = 0.075, the keyboard box has x -0.65 and width 0.45, and its
    // clear button has x -0.575. The gamepad box has x -0.075 and its clear button 0. In both
    // columns the box is offset by exactly one row height from its clear button.
    const float keyboard_x = column_x(0);
    keyboard_box = add_child(ctx, make_box(keyboard_x, w / 3.0f - 0.05f, h));
    keyboard_text = add_child(ctx, make_label(keyboard_x, w / 3.0f - 0.05f, h, 2, 4));
    keyboard_clear = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 2, -(w / 3.0f) - h, 0.0f,
                                                                     mm_string("action_cross"),
                                                                     localisation_get_text(clear_text), 0, 0,
                                                                     tooltip_width, h));
    // Without a gamepad column these three pointers stay null, so refresh and set_parts_alpha have
    // to cope with that.
    if (bound_action->gamepad_bindable)
    {
        gamepad_box = add_child(ctx, make_box(column_x(1), w / 3.0f - 0.05f, h));
        gamepad_text = add_child(ctx, make_label(column_x(1), w / 3.0f - 0.05f, h, 2, 4));
        gamepad_clear = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 2, 0.0f, 0.0f, mm_string("action_cross"),
                                                                        localisation_get_text(clear_text), 0, 0,
                                                                        tooltip_width, h));
    }
    // One outline serves both columns because their boxes have the same width; begin_capture of
    // the capture overlay moves its x to the chosen column.
    outline = add_child(ctx, new c_ui_element_rounded_rectangle(keyboard_x, 0.0f, w / 3.0f - 0.05f, h, 2,
                                                                row_accent_color,
                                                                mm_string("main_ui_rectangle_outline")));
    outline->set_alpha(ctx, 0);
}

// Used both for placing the boxes in init and for moving the outline, so the two stay aligned. Any
// column other than 0 counts as the gamepad one.
float c_ui_main_menu_settings_view::key_table::key_action::column_x(uint32_t column) const
{
    return column == 0 ? -(width / 3.0f) - 2.0f * height : -height;
}

void c_ui_main_menu_settings_view::key_table::key_action::refresh(mm_ui_context& ctx)
{
    const c_input_action& input = *bound_action;
    show_text(ctx, label, input.display_text, row_text_color);
    // Keyboard and mouse share one column, so it counts as unbound only when neither a key nor a
    // mouse button is set.
    const bool keyboard_unbound = input.key == input_key_none && input.mouse_button == input_mouse_button_none;
    show_text(ctx, keyboard_text, input.get_keyboard_text(), keyboard_unbound ? row_unbound_color : row_text_color);
    const bool pad_unbound = input.gamepad_button == input_gamepad_button_none;
    show_text(ctx, gamepad_text, input.get_gamepad_text(), pad_unbound ? row_unbound_color : row_text_color);
}

void c_ui_main_menu_settings_view::key_table::key_action::set_parts_alpha(mm_ui_context& ctx, uint8_t value)
{
    action::set_parts_alpha(ctx, value);
    // The array holds base pointers so that one loop covers parts of different types; the gamepad
    // entries may be null.
    for (c_ui_element_composite_ext* part : {static_cast<c_ui_element_composite_ext*>(keyboard_text),
                                             static_cast<c_ui_element_composite_ext*>(keyboard_box),
                                             static_cast<c_ui_element_composite_ext*>(keyboard_clear),
                                             static_cast<c_ui_element_composite_ext*>(gamepad_text),
                                             static_cast<c_ui_element_composite_ext*>(gamepad_box),
                                             static_cast<c_ui_element_composite_ext*>(gamepad_clear)})
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

// Axis rows

c_ui_main_menu_settings_view::key_table::key_action_axis::key_action_axis(float x_offset, float y_offset,
                                                                          float box_width, float box_height,
                                                                          uint32_t anchor_kind, c_input_action* input,
                                                                          const mm_platform_pad* pad_states)
    : action(x_offset, y_offset, box_width, box_height, anchor_kind, input), pads(pad_states)
{
}

void c_ui_main_menu_settings_view::key_table::key_action_axis::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    label = add_child(ctx, make_label(0.0f, w * 0.5f, h, 0, 3));
    // Axis rows inherit the outline, but capture refuses them, so it stays at alpha 0.
    outline = add_child(ctx, new c_ui_element_rounded_rectangle(w * 0.5f, 0.0f, w * 0.5f - h - 0.05f, h, 0,
                                                                row_accent_color,
                                                                mm_string("main_ui_rectangle_outline")));
    outline->set_alpha(ctx, 0);

    selector = add_child(ctx, new c_ui_element_selector<pad_axis_data>(-2.0f * (h + 0.02f), 0.0f, 0.38f, h, 2, 0));
    // A default pad_axis_data is (-1, -1), which makes the first option the unbound choice.
    selector->add_option(ctx, pad_axis_data{}, localisation_get_text(none_text));
    // The options are collected once, from the pads present when the row is created. A null pads
    // array leaves only the unbound option.
    for (int32_t pad = 0; pads != nullptr && pad < int32_t(platform_pad_count); ++pad)
    {
        if (!pads[pad].present)
            continue;
        for (int32_t axis = 0; axis < int32_t(platform_pad_axis_count); ++axis)
            selector->add_option(ctx, pad_axis_data{pad, axis}, input_gamepad_axis_name(pad, axis));
    }

    const float base = meter_base_x();
    meter_track = add_child(ctx, new c_ui_element_capsule(base, -0.025f, 0.1f, 0.01f, 5, row_unbound_color,
                                                          mm_string("main_ui_circle")));
    // The fill starts with width 0 at the track's middle, which is the state update_meter produces
    // for a value of 0.
    meter_fill = add_child(ctx, new c_ui_element_capsule(base - 0.05f, -0.025f, 0.0f, 0.01f, 5, row_accent_color,
                                                         mm_string("main_ui_circle")));
    invert_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 2, -h - 0.02f, 0.0f, mm_string("arrows"),
                                                                    localisation_get_text(invert_text), 0, 0,
                                                                    tooltip_width, h));
}

float c_ui_main_menu_settings_view::key_table::key_action_axis::meter_base_x() const
{
    // 0.19 is half the selector's width of 0.38 and 0.05 half the track's width of 0.1, which
    // centres the track on the selector. With a height of 0.075 the result is 0.05 - (0.19 + 0.19)
    // = -0.33, and the middle lies 0.05 further left at -0.38.
    return 0.05f - (2.0f * (height + 0.02f) + 0.19f);
}

void c_ui_main_menu_settings_view::key_table::key_action_axis::set_callbacks(
    c_ui_element_button_base::click_callback_function axis_handler,
    c_ui_element_button_base::click_callback_function invert_handler, void* user_data)
{
    // Both arrows share one handler, which can read the newly chosen pair through get_pad_axis.
    // The selector and its arrows exist only after init, so callbacks must be set later than that.
    for (c_ui_element_point_button* arrow : {selector->left_arrow, selector->right_arrow})
    {
        arrow->click_callback = axis_handler;
        arrow->user_data = user_data;
    }
    invert_button->click_callback = invert_handler;
    invert_button->user_data = user_data;
}

c_ui_main_menu_settings_view::key_table::action::pad_axis_data
c_ui_main_menu_settings_view::key_table::key_action_axis::get_pad_axis() const
{
    // Returns what the selector shows, which can differ from the bound action until a caller
    // copies the pair over or refresh resets the selector.
    return selector->get_value();
}

void c_ui_main_menu_settings_view::key_table::key_action_axis::update_meter(mm_ui_context& ctx,
                                                                          const mm_platform_pad* pad_states)
{
    const c_input_action& input = *bound_action;
    float v = 0.0f;
    // An unbound axis has indices outside the arrays. The value then stays 0 and the fill gets
    // width 0.
    const bool in_range = input.pad_index >= 0 && input.pad_index < int32_t(platform_pad_count) && input.axis >= 0 &&
                          input.axis < int32_t(platform_pad_axis_count);
    if (in_range && pad_states != nullptr)
        v = pad_states[input.pad_index].axes[input.axis];
    // The meter shows the value after inversion, so pressing the invert button is visible at once.
    if (input.invert)
        v = -v;
    // With a base of -0.33, v = -0.5 gives x -0.355 and width 0.025, a fill from -0.38 to -0.355.
    // v = 0.5 gives x -0.38 and the same width, a fill from -0.405 to -0.38.
    const float base = meter_base_x();
    // The fill's right edge: at the middle for a deflection to the left, |v| right of it
    // otherwise, so the fill always starts at the middle.
    meter_fill->x = v < 0.0f ? base - (v + 1.0f) * 0.05f : base - 0.05f;
    meter_fill->set_width(ctx, std::fabs(v) * 0.05f);
}

void c_ui_main_menu_settings_view::key_table::key_action_axis::refresh(mm_ui_context& ctx)
{
    show_text(ctx, label, bound_action->display_text, row_text_color);
    // Brings the selector back to the pair stored in the action, for example after the edited
    // table was changed from outside the row.
    selector->set_value(pad_axis_data{bound_action->pad_index, bound_action->axis}, true);
}

void c_ui_main_menu_settings_view::key_table::key_action_axis::set_parts_alpha(mm_ui_context& ctx, uint8_t value)
{
    action::set_parts_alpha(ctx, value);
    // init creates these four parts unconditionally, so unlike in key rows there are no null
    // checks, and init must have run before.
    selector->set_alpha(ctx, value);
    meter_track->set_alpha(ctx, value);
    meter_fill->set_alpha(ctx, value);
    invert_button->set_alpha(ctx, value);
}
