/*
 * Builds a popup of labelled number boxes, fills it from one keypad's values and turns the typed
 * text into requests to the host. init must run before show, update_info, submit or
 * input_waypoint, because these use the child widgets without null checks. show remembers which
 * keypad is being edited, submit reads that target back, and hide clears its ids, so a submit has
 * to come between the two. Changes to the information line leave the boxes alone, so a value that
 * changes while the player types does not overwrite the entry.
 */
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"

#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/ui/c_editable_float.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <algorithm>

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_top_right = 2;
constexpr uint32_t anchor_middle_left = 3;
constexpr uint32_t anchor_centre = 4;
constexpr float list_spacing = 0.025f;
constexpr float background_margin = 0.1f;
constexpr float glyph_scale = 0.0005f;
constexpr float line_spacing = 0.8f;
constexpr float tooltip_text_width = 0.42f;
constexpr uint32_t tooltip_side_below = 1;
constexpr mm_color8 background_color{22, 22, 20, 235};
constexpr mm_color8 text_color{230, 230, 230, 255};
constexpr mm_color8 value_color{82, 81, 79, 255};
constexpr mm_color8 label_color{64, 145, 180, 255};
constexpr mm_color8 separator_color{255, 255, 255, 50};
constexpr mm_color8 accent{192, 120, 86, 255};
constexpr mm_color8 go{60, 244, 130, 255};
constexpr mm_color8 none{0, 0, 0, 0};
// These equal button_keypad and button_keypad_two in the button component's e_button_kind. The
// kind arrives as a plain integer, so nothing but matching numbers ties the two together.
constexpr int32_t kind_one_value = 5;
constexpr int32_t kind_two_values = 6;

// Two decimals are all the popup keeps: 12.345678 fills a box as 12.35, and an untouched box is
// submitted as 12.35 too.
mm_string printed(float value)
{
    return mm_string::construct_format_float(value, "%.2f");
}

mm_string or_default(const mm_string& text, const char* fallback)
{
    return text.empty() ? mm_string(fallback) : text;
}

// The text is refreshed only when it differs, so repeated updates with the same values cost a
// comparison and no new text layout.
void set_text(mm_ui_context& ctx, c_ui_element_text& element, const mm_string& value)
{
    if (!element.text.equals(value))
    {
        element.text = value;
        element.refresh_text(ctx);
    }
}

// Either pointer may be null, and then the call does nothing.
void set_box_text(mm_ui_context& ctx, c_ui_button_keypad_input::input_box& row, const mm_string& value)
{
    if (row.box != nullptr && row.box->content != nullptr)
        row.box->content->set_text(ctx, value);
}

// The number the box's text starts with in the "C" locale; 0 when it starts with none.
float box_number(const c_ui_button_keypad_input::input_box& row)
{
    // A row whose box has not been built yet counts as 0, the same as text without a leading
    // number.
    if (row.box == nullptr)
        return 0.0f;
    return c_editable_float::construct_from_text(row.box->get_text()).value;
}

} // namespace

c_ui_button_keypad_input::input_box::input_box(float box_width)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, row_height, anchor_top_left, mm_color8{})
{
}

void c_ui_button_keypad_input::input_box::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    label = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, label_width, row_height, anchor_top_left, mm_string(),
                                                 anchor_middle_left, label_color, glyph_scale, line_spacing, true));
    box = add_child(ctx, new c_ui_element_editbox(label_width + gap, 0.0f, width - label_width - gap, row_height,
                                                  anchor_top_left, mm_string(), 0));
    // The filter works on single characters and not on their order, so text such as "1-2" can
    // still be typed; box_number then takes the number at its start.
    if (box->content != nullptr)
        box->content->allowed_chars = mm_string(number_characters);
    measure();
}

void c_ui_button_keypad_input::input_box::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (label != nullptr)
        label->set_alpha(ctx, value);
    if (box != nullptr)
        box->set_alpha(ctx, value);
}

// Turns the hidden flag into the row's visibility and height. Setting the flag alone changes
// neither, so this has to run before the list is laid out again.
void c_ui_button_keypad_input::input_box::measure()
{
    visible = hidden ? 0 : 1;
    if (hidden)
    {
        height = 0.0f;
        return;
    }
    height = std::max(label != nullptr ? label->height : 0.0f, row_height);
}

// This size is provisional: layout_parts replaces the width and height with those of the list.
c_ui_button_keypad_input::c_ui_button_keypad_input()
{
    width = popup_width;
    height = popup_height;
    anchor = anchor_centre;
}

// Rows join the list in the order title, information, heading, boxes, separator and buttons. The
// background is added before the list, as the first of the popup's own parts.
void c_ui_button_keypad_input::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(false, true);
    background = add_child(ctx, new c_ui_element_rounded_rectangle(
                                    0.0f, 0.0f, popup_width + 2.0f * background_margin,
                                    popup_height + 2.0f * background_margin, anchor_centre, background_color,
                                    mm_string("main_ui_circle")));
    list = add_child(ctx, new c_ui_element_list_container(0.0f, 0.0f, popup_width, anchor_centre, list_spacing));
    title = list->add_element(ctx, new c_ui_element_heading(popup_width, mm_string("Button"), glyph_scale, 0.0f));
    information = list->add_element(ctx, new c_ui_element_text(0.0f, 0.0f, popup_width, 0.075f, anchor_top_left,
                                                               mm_string(), anchor_middle_left, text_color,
                                                               glyph_scale, line_spacing, true));
    // Style 1 is what the <1> tags in update_info select, which gives the values a different
    // colour from their names.
    information->layout.set_style(1, value_color, false);
    inputs_heading = list->add_element(ctx, new c_ui_element_heading(popup_width, mm_string("INPUTS"), glyph_scale,
                                                                     0.0f));
    box_a = list->add_element(ctx, new input_box(popup_width));
    box_b = list->add_element(ctx, new input_box(popup_width));
    separator = list->add_element(
        ctx, new c_ui_element_rectangle(0.0f, 0.0f, popup_width, 0.0025f, anchor_top_left, separator_color));
    // The row makes the three buttons one list entry, so they share a line. Cancel sits at the
    // left, while the other two are anchored right, the waypoint button moved one diameter (0.14)
    // inwards to leave room for Submit.
    button_row = list->add_element(
        ctx, new c_ui_element_composite_ext(0.0f, 0.0f, popup_width, button_diameter, anchor_top_left, mm_color8{}));
    cancel_button = button_row->add_child(
        ctx, ui_make_icon_button_with_tooltip(ctx, anchor_top_left, 0.0f, 0.0f, mm_string("action_cross"),
                                              mm_string("Cancel"), tooltip_side_below, command_cancel,
                                              tooltip_text_width, button_diameter));
    waypoint_button = button_row->add_child(
        ctx, ui_make_icon_button_with_tooltip(ctx, anchor_top_right, -button_diameter, 0.0f, mm_string("map"),
                                              mm_string("Input Waypoint"), tooltip_side_below,
                                              command_input_waypoint, tooltip_text_width, button_diameter));
    submit_button = button_row->add_child(
        ctx, ui_make_icon_button_with_tooltip(ctx, anchor_top_right, 0.0f, 0.0f, mm_string("action_tick"),
                                              mm_string("Submit"), tooltip_side_below, command_submit,
                                              tooltip_text_width, button_diameter));
    const mm_color8 icons[3] = {text_color, accent, go};
    const mm_color8 circles[3] = {go, go, accent};
    const mm_color8 rings[3] = {none, accent, accent};
    std::copy(icons, icons + 3, submit_button->icon_colors);
    std::copy(circles, circles + 3, submit_button->background_colors);
    std::copy(rings, rings + 3, submit_button->outline_colors);
    // The new colours are copied straight into the button's arrays, so the button must be told to
    // apply them.
    submit_button->update_state_colors(ctx);
    layout_parts(ctx);
}

// The order matters: the rows settle their heights, the list is laid out from them, and only then
// are the popup and background sized from the list. A list 0.98 wide gives a background of 0.98 +
// 2 * 0.1 = 1.18.
void c_ui_button_keypad_input::layout_parts(mm_ui_context& ctx)
{
    box_a->measure();
    box_b->measure();
    list->layout(ctx);
    width = list->width;
    height = list->height;
    background->set_size(ctx, list->width + 2.0f * background_margin, list->height + 2.0f * background_margin);
}

void c_ui_button_keypad_input::show(mm_ui_context& ctx, const mm_string& title_text, const mm_string& label_a,
                                    const mm_string& label_b, float value_a, float value_b, int32_t kind,
                                    uint32_t target_vehicle_id, uint32_t target_body_index,
                                    const mm_vec3_s32& target_voxel)
{
    set_shown(true, false);
    if (target_vehicle_id == 0)
        return;
    // The heading keeps the title as given, while the text element shows it in capitals.
    title->title = title_text;
    set_text(ctx, *title->text_element, title_text.to_upper());
    set_text(ctx, *box_a->label, or_default(label_a, "Set A").to_upper());
    set_text(ctx, *box_b->label, or_default(label_b, "Set B").to_upper());
    // The labels are passed on as received, not with the "Set A" and "Set B" fallbacks, so that
    // the information line can use its own.
    update_info(ctx, label_a, label_b, value_a, value_b, kind);
    set_box_text(ctx, *box_a, printed(value_a));
    // Box B is filled even when it is about to be hidden, so a later submit sends the keypad's own
    // second value and not text left from an earlier keypad.
    set_box_text(ctx, *box_b, printed(value_b));
    show_box_b = kind != kind_one_value;
    // The flag must be set before layout_parts, which measures the rows from it.
    box_b->hidden = !show_box_b;
    layout_parts(ctx);
    // submit addresses its requests with these three, so they have to name the keypad whose values
    // were just put in the boxes.
    vehicle_id = target_vehicle_id;
    body_index = target_body_index;
    voxel_position = target_voxel;
}

void c_ui_button_keypad_input::update_info(mm_ui_context& ctx, const mm_string& label_a, const mm_string& label_b,
                                           float value_a, float value_b, int32_t kind)
{
    const mm_string name_a = or_default(label_a, "Output A");
    const mm_string name_b = or_default(label_b, "Output B");
    mm_string text;
    if (kind == kind_one_value || kind == kind_two_values)
    {
        // The tags switch text styles. For kind 6 with label A "Speed", label B empty and values
        // 1.5 and 2, the first line reads "Speed:  1.50" and the second "Output B:  2.00", with
        // the names in style 0 and the numbers in style 1.
        text.append(mm_string("<0>"));
        text.append(name_a);
        text.append(mm_string(":  <1>"));
        text.append(printed(value_a));
        if (kind == kind_two_values)
        {
            text.append(mm_string("<0>\n"));
            text.append(name_b);
            text.append(mm_string(":  <1>"));
            text.append(printed(value_b));
            text.append(mm_string("\n"));
        }
    }
    else
        text = mm_string("<0>[Invalid Button]");
    set_text(ctx, *information, text);
}

void c_ui_button_keypad_input::hide(mm_ui_context& ctx)
{
    // Focus is released from both boxes because either may hold it. The null checks let hide run
    // before init has built the rows.
    for (input_box* row : {box_a, box_b})
        if (row != nullptr && row->box != nullptr)
            row->box->release_focus(ctx);
    set_shown(false, false);
    // An id of 0 stands for no keypad, the same value that show refuses as a target.
    vehicle_id = 0;
    body_index = 0;
}

void c_ui_button_keypad_input::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // The button is touched only when availability changes, not on every frame.
    if (waypoint_button != nullptr && bool(waypoint_button->enabled) != waypoint_available)
        waypoint_button->set_enabled(ctx, waypoint_available);
}

void c_ui_button_keypad_input::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Box B and the waypoint button share this alpha because a waypoint needs both boxes, one for
    // x and one for z. For a one-value keypad both stay at 0 whatever the popup's alpha is.
    const uint8_t second = show_box_b ? value : 0;
    // The button row is not listed; its buttons are faded one by one, which lets the waypoint
    // button differ from its neighbours.
    c_ui_element_composite_ext* parts[] = {background, title, information, inputs_heading, box_a, separator,
                                           cancel_button, submit_button};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
    if (box_b != nullptr)
        box_b->set_alpha(ctx, second);
    if (waypoint_button != nullptr)
        waypoint_button->set_alpha(ctx, second);
}

void c_ui_button_keypad_input::cancel(mm_ui_context& ctx)
{
    hide(ctx);
}

void c_ui_button_keypad_input::submit(mm_ui_context& ctx, c_client_to_server_request_queue& requests)
{
    // Box B goes too when it is hidden: the host takes index 1 only for two-value keypads.
    requests.push_set_vehicle_button_float_input(vehicle_id, body_index, voxel_position, box_number(*box_a), 0);
    requests.push_set_vehicle_button_float_input(vehicle_id, body_index, voxel_position, box_number(*box_b), 1);
    // Hiding comes last because it zeroes the vehicle id and body index that both requests carry.
    hide(ctx);
}

// Replaces whatever was typed, and the popup stays open so the player can still edit the numbers
// before submitting. A waypoint at x 1500.256 and z -20 gives "1500.26" and "-20.00".
void c_ui_button_keypad_input::input_waypoint(mm_ui_context& ctx, double waypoint_x, double waypoint_z)
{
    set_box_text(ctx, *box_a, printed(float(waypoint_x)));
    set_box_text(ctx, *box_b, printed(float(waypoint_z)));
}
