/*
 * Lays out a panel that can shrink to its hint row and grow back, and that fades once it has
 * stayed small for a while. init creates the child widgets that the other methods dereference, so
 * it must run first. set_labels fills in the content, derives the open height from it and puts
 * both blends at rest. set_collapsed only picks a new height target; update then moves the blends
 * step by step and passes their values to set_size and set_alpha.
 */
#include "game/ui/overlays/c_ui_driving_controls.h"

#include "engine/ui/ui_action_bindings.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr mm_color8 title_color{192, 120, 86, 255};
constexpr mm_color8 label_color{230, 230, 230, 255};
constexpr mm_color8 hint_color{93, 86, 80, 255};
constexpr mm_color8 divider_color{82, 81, 79, 255};
constexpr mm_color8 panel_color{22, 22, 20, 235};
constexpr uint32_t bottom_left = 6;
constexpr uint32_t text_show_controls = 448;
constexpr uint32_t text_hide_controls = 449;

// Puts a blend at rest on a value: target, current and start agree and no change or step is left,
// so a movement in progress is dropped.
void jump(c_math_blend_value<float>& blend, float value)
{
    blend.target = value;
    blend.current = value;
    blend.start = value;
    blend.change = 0.0f;
    blend.step = 0.0f;
}

void set_text(mm_ui_context& ctx, c_ui_element_text& element, const mm_string& value)
{
    // An equal text returns early, so refresh_text runs only for a real change.
    if (element.text == value)
        return;
    element.text = value;
    element.refresh_text(ctx);
}

} // namespace

c_ui_driving_controls::c_ui_driving_controls(float x_offset, float y_offset, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, panel_width, 0.0f, anchor_kind, mm_color8{})
{
}

void c_ui_driving_controls::init(mm_ui_context& ctx)
{
    const float w = width;
    background = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, w, collapsed_height, bottom_left,
                                                                   panel_color, mm_string("main_ui_circle")));
    clip_box = add_child(ctx, new c_ui_element_clip_container(0.02f, 0.05f, w - 0.04f, 0.0f, bottom_left, mm_color8{}));
    title = clip_box->add_child(ctx, new c_ui_element_text(0.02f, 0.0f, w - 0.04f, 0.05f, bottom_left, mm_string(), 3,
                                                           title_color, 0.0005f, 0.8f, true));
    labels = clip_box->add_child(ctx, new c_ui_element_text(0.02f, 0.1f, w - 0.05f, 0.05f, bottom_left, mm_string(),
                                                            0, label_color, 0.00042f, 0.88f, true));
    hint = clip_box->add_child(ctx, new c_ui_element_text(0.02f, 0.0f, w - 0.04f, 0.05f, bottom_left, mm_string(), 3,
                                                          hint_color, 0.00042f, 0.8f, true));
    divider = clip_box->add_child(ctx, new c_ui_element_rectangle(0.02f, 0.0f, w - 0.1f, 0.0025f, bottom_left,
                                                                  divider_color));
    set_hint(ctx, text_hide_controls);
}

void c_ui_driving_controls::set_hint(mm_ui_context& ctx, uint32_t text_id)
{
    // The key is expanded into plain text here, so a binding changed later shows only after the
    // next call.
    mm_string value = ui_expand_action_bindings(mm_string("[$[action_hide_seat_ui]] "));
    value.append(localisation_get_text(text_id));
    set_text(ctx, *hint, value);
}

void c_ui_driving_controls::set_labels(mm_ui_context& ctx, const mm_string& seat_name, const mm_string& labels_text)
{
    const float w = width;
    // Hint at the bottom, the lines above it, then the divider and the title on top.
    hint->x = 0.02f;
    hint->y = 0.0f;
    labels->x = 0.02f;
    labels->y = 0.1f;
    labels->width = w - 0.05f;
    set_text(ctx, *labels, labels_text);
    divider->x = 0.02f;
    // The labels' height is read after set_text, since it can depend on the new text. With labels
    // 0.2 high and a title 0.05 high, the divider lands at 0.1 + 0.2 + 0.05 = 0.35, the title at
    // 0.37, the clip box is 0.42 high and the background 0.52.
    divider->y = labels->y + labels->height + 0.05f;
    divider->set_size(ctx, w - 0.1f, 0.0025f);
    title->x = 0.02f;
    title->y = divider->y + 0.02f;
    title->width = w - 0.04f;
    set_text(ctx, *title, seat_name.to_upper());
    clip_box->x = 0.02f;
    clip_box->y = 0.05f;
    clip_box->width = w - 0.04f;
    clip_box->height = title->height + title->y;
    background->set_size(ctx, w, clip_box->height + 0.1f);
    full_height = background->height;
    collapsed_height = 0.15f;
    // A collapsed panel stays collapsed on new content, but its count restarts and it turns opaque
    // again.
    jump(height_blend, collapsed ? collapsed_height : full_height);
    set_size(ctx, w, height_blend.get());
    jump(fade, 1.0f);
    collapsed_steps = 0;
    set_alpha(ctx, 255);
}

void c_ui_driving_controls::set_collapsed(mm_ui_context& ctx, bool value)
{
    // A request made while the height moves is dropped, not queued, so the caller has to repeat
    // it.
    if (value == (collapsed != 0) || height_blend.is_blending())
        return;
    collapsed = value ? 1 : 0;
    collapsed_steps = 0;
    if (value)
    {
        height_blend.set_target(collapsed_height);
        set_hint(ctx, text_show_controls);
        return;
    }
    height_blend.set_target(full_height);
    set_hint(ctx, text_hide_controls);
    // Undoes a fade that has begun or finished; without it the opened panel could go on fading.
    jump(fade, 1.0f);
    set_alpha(ctx, 255);
}

void c_ui_driving_controls::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    height_blend.update();
    fade.update();
    if (collapsed)
    {
        // The count reaches 601 on the 601st update and the next one starts the fade. The target
        // test keeps later updates from calling set_target again.
        if (collapsed_steps < collapsed_fade_steps)
            ++collapsed_steps;
        else if (fade.target != 0.0f)
            fade.set_target(0.0f);
    }
    if (height_blend.is_blending())
        set_size(ctx, width, height_blend.get());
    // The clamp keeps the product within 0 to 255, which the cast to uint8_t needs; 0.5 gives 127.
    if (fade.is_blending())
        set_alpha(ctx, uint8_t(std::clamp(fade.get(), 0.0f, 1.0f) * 255.0f));
}

void c_ui_driving_controls::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    alpha = value;
    for (c_ui_element_composite_ext* part : {static_cast<c_ui_element_composite_ext*>(title),
                                             static_cast<c_ui_element_composite_ext*>(labels),
                                             static_cast<c_ui_element_composite_ext*>(hint),
                                             static_cast<c_ui_element_composite_ext*>(divider),
                                             static_cast<c_ui_element_composite_ext*>(background)})
        part->set_alpha(ctx, value);
}

void c_ui_driving_controls::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    width = new_width;
    height = new_height;
    background->set_size(ctx, new_width, new_height);
    // The margins are 0.02 left and right, 0.05 above and below. At the collapsed height of 0.15
    // the clip box is 0.05 high, just the hint's row at the bottom.
    clip_box->width = new_width - 0.04f;
    clip_box->height = new_height - 0.1f;
}
