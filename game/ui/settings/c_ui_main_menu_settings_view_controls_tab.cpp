/*
 * Moves mouse, camera and binding choices between the player's settings and a set of widgets, with
 * key edits held in a separate working table until they are applied. init creates empty widgets,
 * populate then gives them their options and first values, and later reloads go through
 * load_from_settings, which leaves the options and the working table alone. apply writes
 * everything back and saves it. has_changes compares the widgets with the settings or with
 * remembered copies, and the working table with the live one.
 */
#include "game/ui/settings/c_ui_main_menu_settings_view_controls_tab.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_keybinder.h"

#include <cmath>

namespace
{

constexpr uint32_t controls_title_text = 506;
constexpr uint32_t mouse_heading_text = 507;
constexpr uint32_t invert_y_text = 508;
constexpr uint32_t invert_x_text = 509;
constexpr uint32_t sensitivity_text = 510;
constexpr uint32_t aspect_text = 511;
constexpr uint32_t smoothing_text = 512;
constexpr uint32_t camera_mode_text = 513;
// Indexed by the stored camera mode, so the order is part of the settings format: mode 1 shows
// text 515.
constexpr uint32_t camera_mode_texts[3] = {514, 515, 516};
constexpr uint32_t disabled_text = 494;
constexpr uint32_t enabled_text = 495;
constexpr float widget_height = 0.15f;
constexpr float widget_spacing = 0.175f;

// Bit masks within the settings' shared flags word, not option values; the selectors themselves
// hold 0 or 1.
constexpr uint32_t flag_invert_x = 1;
constexpr uint32_t flag_invert_y = 2;

bool differ(float a, float b)
{
    // Suits both sliders: one step of sensitivity (1 of 100) and one step of aspect are each 0.01
    // in stored units, well above the tolerance, while float rounding stays below it.
    return std::fabs(a - b) > 0.001f;
}

} // namespace

c_ui_main_menu_settings_view::controls_tab::controls_tab(float x_offset, float y_offset, float box_width,
                                                         float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
    fade.base_y = y_offset;
}

void c_ui_main_menu_settings_view::controls_tab::init(mm_ui_context& ctx)
{
    const float w = width;
    const float column = (w - 0.6f) / 4.0f;
    title = add_child(ctx, new c_ui_element_heading(w, localisation_get_text(controls_title_text), 0.0006f, 0.0f));
    title->y = -0.05f;
    // Negative, because y starts at -0.05 and decreases downward. The mouse heading and the key
    // binder both start at this height, side by side.
    const float below_title = title->y - title->height;
    mouse_heading =
        add_child(ctx, new c_ui_element_heading(column, localisation_get_text(mouse_heading_text), 0.0005f, 0.0f));
    mouse_heading->y = below_title;

    float y = mouse_heading->y - mouse_heading->height;
    // Returns the current row's y and then moves down one row, so the order of the calls below is
    // the order on screen. Each widget must call it exactly once: a second call would leave an
    // empty row.
    auto next_y = [&] {
        const float at = y;
        y -= widget_spacing;
        return at;
    };
    invert_y = add_child(ctx, new c_ui_element_named_selector<unsigned int>(
                                  0.0f, next_y(), column, widget_height, 0, localisation_get_text(invert_y_text), 0));
    invert_x = add_child(ctx, new c_ui_element_named_selector<unsigned int>(
                                  0.0f, next_y(), column, widget_height, 0, localisation_get_text(invert_x_text), 0));
    // Shown as 1 to 100 but stored as a fraction, 0.01 to 1. The aspect slider below needs no
    // scaling: its 0.5 to 2 is the stored value.
    sensitivity = add_child(ctx, new c_ui_element_named_slider(0.0f, next_y(), column, widget_height, 0,
                                                               localisation_get_text(sensitivity_text), 1.0f, 100.0f,
                                                               1.0f, mm_string("%.0f")));
    aspect = add_child(ctx, new c_ui_element_named_slider(0.0f, next_y(), column, widget_height, 0,
                                                          localisation_get_text(aspect_text), 0.5f, 2.0f, 0.01f,
                                                          mm_string("%.2f")));
    smoothing = add_child(ctx, new c_ui_element_named_selector<bool>(0.0f, next_y(), column, widget_height, 0,
                                                                      localisation_get_text(smoothing_text), 0));
    camera_mode = add_child(ctx, new c_ui_element_named_dropdown_list<int>(
                                     0.0f, next_y(), column, widget_height, 0, localisation_get_text(camera_mode_text),
                                     0));

    // below_title is negative, so negating it gives the space used above the binder. With a height
    // of 1.5 and below_title at -0.15, the binder gets 1.5 - 0.15 - 0.14 = 1.21. Its width is what
    // remains beside the first column and a gap of 0.2: for a width of 2.6 that is 2.6 - 0.7 =
    // 1.9.
    const float binder_height = height - (-below_title) - 0.14f;
    binder = add_child(ctx, new keybinder(0.0f, below_title, w - (column + 0.2f), binder_height, 2));
}

void c_ui_main_menu_settings_view::controls_tab::update(mm_platform& platform, mm_ui_context& ctx)
{
    fade.step(*this);
    // Runs after step so that combine works with the fade's new state, and before the children
    // update.
    set_alpha(ctx, fade.last_alpha);
    c_ui_element_composite_ext::update(platform, ctx);
}

void c_ui_main_menu_settings_view::controls_tab::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    const uint8_t alpha = fade.combine(value);
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from these different widget classes.
    for (c_ui_element_composite_ext* part : {static_cast<c_ui_element_composite_ext*>(title),
                                             static_cast<c_ui_element_composite_ext*>(mouse_heading),
                                             static_cast<c_ui_element_composite_ext*>(invert_x),
                                             static_cast<c_ui_element_composite_ext*>(invert_y),
                                             static_cast<c_ui_element_composite_ext*>(sensitivity),
                                             static_cast<c_ui_element_composite_ext*>(aspect),
                                             static_cast<c_ui_element_composite_ext*>(smoothing),
                                             static_cast<c_ui_element_composite_ext*>(camera_mode),
                                             static_cast<c_ui_element_composite_ext*>(binder)})
        part->set_alpha(ctx, alpha);
}

void c_ui_main_menu_settings_view::controls_tab::populate(mm_ui_context& ctx, c_application_data& data,
                                                          const mm_platform_pad* pads)
{
    // Must come before the table is built, since build is given this copy. It also overwrites
    // unapplied binding edits, one reason reloading does not go through here.
    working_bindings.assign(input_get_bindings());
    for (c_ui_element_named_selector<unsigned int>* invert : {invert_x, invert_y})
    {
        // Options are added without clearing the pickers first, so this belongs to the one-time
        // setup. They also have to be in place before show_values selects among them.
        invert->picker->add_option(ctx, 0u, localisation_get_text(disabled_text));
        invert->picker->add_option(ctx, 1u, localisation_get_text(enabled_text));
    }
    smoothing->picker->add_option(ctx, false, localisation_get_text(disabled_text));
    smoothing->picker->add_option(ctx, true, localisation_get_text(enabled_text));
    for (int32_t mode = 0; mode < 3; ++mode)
        camera_mode->picker->add_option(ctx, mode, localisation_get_text(camera_mode_texts[mode]));
    show_values(ctx, data);
    binder->table->build(ctx, pads, working_bindings);
    binder->lay_out(ctx);
}

void c_ui_main_menu_settings_view::controls_tab::show_values(mm_ui_context& ctx, const c_application_data& data)
{
    const c_persistent_data& p = data.persistent;
    // The masked value is 0 or the bit itself, so it is reduced to the option values 0 and 1: with
    // flags at 2, the Y test yields 2 and selects option 1.
    invert_x->picker->set_value((p.flags & flag_invert_x) ? 1u : 0u, true);
    invert_y->picker->set_value((p.flags & flag_invert_y) ? 1u : 0u, true);
    settings_slider_show(ctx, *sensitivity, p.mouse_sensitivity * 100.0f);
    settings_slider_show(ctx, *aspect, p.mouse_aspect);
    // has_changes compares the two sliders with these copies; the other widgets are compared with
    // the settings directly.
    saved_sensitivity = p.mouse_sensitivity;
    saved_aspect = p.mouse_aspect;
    smoothing->picker->set_value(p.mouse_smoothing, true);
    camera_mode->picker->set_value(ctx, p.third_person_camera_mode);
}

void c_ui_main_menu_settings_view::controls_tab::load_from_settings(c_application_data& data, mm_ui_context& ctx)
{
    show_values(ctx, data);
    // The rows built by populate are refreshed rather than built again.
    binder->table->refresh_rows(ctx);
}

bool c_ui_main_menu_settings_view::controls_tab::apply(mm_platform& platform, c_application_data& data)
{
    c_persistent_data& p = data.persistent;
    // Clears the bit and then sets it if chosen, leaving the other flags as they were: flags 7
    // with X off and Y on becomes 6, and bit 4 survives.
    p.flags = (p.flags & ~flag_invert_x) | (invert_x->picker->get_value() == 1 ? flag_invert_x : 0u);
    p.flags = (p.flags & ~flag_invert_y) | (invert_y->picker->get_value() == 1 ? flag_invert_y : 0u);
    p.mouse_sensitivity = sensitivity->slider->get_value() / 100.0f;
    p.mouse_aspect = aspect->slider->get_value();
    p.mouse_smoothing = smoothing->picker->get_value();
    p.third_person_camera_mode = camera_mode->picker->get_value();
    // The settings and the live bindings are already changed in memory when the save runs, so a
    // false result concerns the file alone and does not roll anything back.
    input_get_bindings().assign(working_bindings);
    return p.save(platform.file_system);
}

bool c_ui_main_menu_settings_view::controls_tab::has_changes(const c_application_data& data) const
{
    const c_persistent_data& p = data.persistent;
    // Both sides are reduced to bool first, because the masked flag for Y is 2 while its selector
    // holds 1.
    if (((p.flags & flag_invert_x) != 0) != (invert_x->picker->get_value() == 1))
        return true;
    if (((p.flags & flag_invert_y) != 0) != (invert_y->picker->get_value() == 1))
        return true;
    if (differ(saved_sensitivity, sensitivity->slider->get_value() / 100.0f))
        return true;
    if (differ(saved_aspect, aspect->slider->get_value()))
        return true;
    const c_input_bindings& live = input_get_bindings();
    for (uint32_t i = 0; i < input_action_count; ++i)
    {
        // Compared field by field, stopping at the first difference. A further editable field in
        // c_input_action has to be added to this test, or changing it alone would not count as an
        // unsaved edit.
        const c_input_action& a = working_bindings.actions[i];
        const c_input_action& b = live.actions[i];
        if (a.key != b.key || a.mouse_button != b.mouse_button || a.gamepad_button != b.gamepad_button ||
            a.axis != b.axis || a.pad_index != b.pad_index || a.invert != b.invert)
            return true;
    }
    // The bool and the integer mode are compared exactly, since no scaling or rounding lies
    // between widget and setting.
    if (p.mouse_smoothing != smoothing->picker->get_value())
        return true;
    return p.third_person_camera_mode != camera_mode->picker->get_value();
}
