/*
 * Builds the driving controls, trim and photo mode panels for the game states and carries later
 * commands and queries to them. Each make method adds a new widget under the given parent and
 * returns it as a plain mm_ui_element, which the caller hands back as panel. The remaining methods
 * cast that reference to the concrete widget without a run-time check, so a panel must only go to
 * the methods that belong to its own make call. Nothing is remembered here between calls; the
 * state lives in the widgets.
 */
#include "game/ui/c_game_state_menus_ui.h"

#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"

#include "game/ui/overlays/c_ui_driving_controls.h"
#include "game/ui/overlays/c_ui_photo_mode.h"
#include "game/ui/overlays/c_ui_trim.h"

mm_ui_element* c_game_state_menus_ui::make_driving_controls(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                                            float x, float y, uint32_t anchor)
{
    return parent.add_leaf_child(ctx, new c_ui_driving_controls(x, y, anchor));
}

mm_ui_element* c_game_state_menus_ui::make_trim(mm_ui_context& ctx, mm_ui_element_composite& parent, float x, float y,
                                                uint32_t anchor)
{
    return parent.add_leaf_child(ctx, new c_ui_trim(x, y, anchor));
}

mm_ui_element* c_game_state_menus_ui::make_photo_mode(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                                      const int32_t (&codes)[10])
{
    return parent.add_leaf_child(ctx, new c_ui_photo_mode(codes));
}

void c_game_state_menus_ui::set_driving_control_labels(mm_ui_context& ctx, mm_ui_element& panel,
                                                       const mm_string& seat_name, const mm_string& labels)
{
    static_cast<c_ui_driving_controls&>(panel).set_labels(ctx, seat_name, labels);
}

void c_game_state_menus_ui::toggle_driving_controls_collapsed(mm_ui_context& ctx, mm_ui_element& panel)
{
    auto& controls = static_cast<c_ui_driving_controls&>(panel);
    // The flag is tested against 0 to get the opposite state: 0 (expanded) passes true and
    // collapses, a nonzero value passes false and expands.
    controls.set_collapsed(ctx, controls.collapsed == 0);
}

void c_game_state_menus_ui::set_trim_values(mm_ui_context&, mm_ui_element& panel, const float (&values)[4])
{
    static_cast<c_ui_trim&>(panel).set_values(values);
}

void c_game_state_menus_ui::reset_photo_mode(mm_ui_context& ctx, mm_ui_element& panel, float field_of_view,
                                             float day_fraction)
{
    static_cast<c_ui_photo_mode&>(panel).reset(field_of_view, day_fraction, ctx);
}

int32_t c_game_state_menus_ui::get_photo_mode_value(mm_ui_element& panel, const mm_string& caption)
{
    return static_cast<c_ui_photo_mode&>(panel).get_selector_value(caption);
}

bool c_game_state_menus_ui::get_photo_mode_slider(mm_ui_element& panel, uint32_t index, photo_mode_slider& out)
{
    const auto& photo = static_cast<c_ui_photo_mode&>(panel);
    // Maps the index to one of three rows. An index outside the three constants gives null, which
    // ends in the same false as a row that was not built.
    const c_ui_element_named_slider* row = index == photo_slider_fov    ? photo.field_of_view
                                           : index == photo_slider_roll ? photo.camera_roll
                                           : index == photo_slider_time ? photo.time_of_day
                                                                        : nullptr;
    if (row == nullptr || row->slider == nullptr)
        return false;
    const c_ui_element_slider& slider = *row->slider;
    // Written only once the row and its inner slider are known to exist, so a false return leaves
    // the caller's out as it was. The initialiser is positional: minimum, maximum, fraction, step
    // must stay in the order photo_mode_slider declares them.
    out = photo_mode_slider{slider.min_value, slider.max_value, slider.fraction, slider.step};
    return true;
}

uint8_t c_game_state_menus_ui::photo_mode_override_time(mm_ui_element& panel)
{
    const auto& photo = static_cast<c_ui_photo_mode&>(panel);
    // The && binds tighter than the ?:, so the result is 1 only when the row exists and its picker
    // holds a nonzero value; a missing row reads as 0, the same as the override being off.
    return photo.override_time != nullptr && photo.override_time->picker->get_value() ? 1 : 0;
}

void c_game_state_menus_ui::show_photo_mode_page(mm_ui_context&, mm_ui_element& panel, int32_t page)
{
    // The conversion wraps a negative page to a large unsigned number, for example -1 to
    // 4294967295, so page is expected to be zero or above.
    static_cast<c_ui_photo_mode&>(panel).show_tab(uint32_t(page));
}

void c_game_state_menus_ui::set_photo_mode_logo(mm_ui_context&, mm_ui_element& panel, bool shown, uint32_t anchor,
                                                float x, float y)
{
    static_cast<c_ui_photo_mode&>(panel).set_logo(shown, anchor, x, y);
}

void c_game_state_menus_ui::set_photo_mode_logo_color(mm_ui_context&, mm_ui_element& panel, uint32_t color)
{
    // The colour arrives packed in one 32-bit word and is unpacked here, because the widget works
    // with separate channels.
    static_cast<c_ui_photo_mode&>(panel).set_logo_color(math_color8_from_u32(color));
}

void c_game_state_menus_ui::apply_photo_mode_border(mm_ui_context& ctx, mm_ui_element& panel, float width,
                                                    float height)
{
    static_cast<c_ui_photo_mode&>(panel).set_screen_size(width, height, ctx);
}

void c_game_state_menus_ui::set_photo_mode_row_visible(mm_ui_context&, mm_ui_element& panel, const mm_string& caption,
                                                       bool shown)
{
    // A caption that matches no control gives null, and the call then changes nothing.
    if (c_ui_element_composite_ext* row = static_cast<c_ui_photo_mode&>(panel).find_control(caption))
        row->set_visible(shown);
}

// --- Photo mode in the render pass.

void c_game_state_menus_ui::update_photo_mode(mm_ui_context&, mm_ui_element& panel,
                                              render_colour_grading& grading)
{
    // The visibilities follow in refresh_photo_mode, after the world has drawn.
    static_cast<c_ui_photo_mode&>(panel).get_settings(grading);
}

void c_game_state_menus_ui::refresh_photo_mode(mm_ui_context& ctx, mm_ui_element& panel, bool photo_mode_on,
                                               bool ui_hidden, bool resized)
{
    auto& photo = static_cast<c_ui_photo_mode&>(panel);
    // A changed window gives the UI root a new size: the frame follows it.
    const bool sized = resized && photo.parent != nullptr;
    // Width and height are chosen by the same flag, so they always come from one source. With
    // resized set and a parent present, the parent's size is handed on, for example 1920 by 1080
    // after a window change; otherwise the panel is given its own current size back, which keeps
    // the layout as it is. The parent is tested before it is read because a detached panel has
    // none.
    photo.apply_render_state(ctx, photo_mode_on, ui_hidden, sized ? photo.parent->width : photo.width,
                             sized ? photo.parent->height : photo.height, nullptr);
}
