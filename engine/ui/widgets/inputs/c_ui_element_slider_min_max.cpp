/*
 * Lets two handles on one track pick a low and a high value, with a bar drawn between them. A drag
 * of either handle updates that handle's fraction, and set_values moves both; each path then goes
 * through place_bar, which fits the bar to the handles and refreshes the tooltips. The values are
 * not stored: get_values computes them from the two fractions with the plain slider's functions.
 * The handles' x and the fractions must therefore change together, and before place_bar runs.
 */
#include "engine/ui/widgets/inputs/c_ui_element_slider_min_max.h"

#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr mm_color8 track_color{82, 81, 79, 255};
constexpr mm_color8 blue{64, 145, 180, 255};
constexpr mm_color8 accent{192, 120, 86, 255};
constexpr mm_color8 idle_bar{255, 255, 255, 100};
constexpr mm_color8 clear{0, 0, 0, 0};
// The bar's share of the alpha while the high handle is disabled, out of 255.
constexpr uint8_t disabled_bar_level = 128;

} // namespace

c_ui_element_slider_min_max::c_ui_element_slider_min_max(float x_offset, float y_offset, float box_width,
                                                         float box_height, uint32_t anchor_kind, float min, float max,
                                                         float value_step, const mm_string& value_format,
                                                         bool is_navigable, bool frozen)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      min_value(min), max_value(max), step(value_step), format(value_format), navigable(is_navigable ? 1 : 0),
      labels_frozen(frozen ? 1 : 0)
{
}

void c_ui_element_slider_min_max::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    const mm_string circle("main_ui_circle");
    // The track length is the width less one handle, since a handle's x is its left edge.
    track = add_child(ctx, new c_ui_element_capsule(0.0f, 0.0f, w - h, 0.01f, 4, track_color, circle));
    // The bar starts half a handle in, under the low handle's centre, and reaches the high
    // handle's centre.
    range_bar = add_child(ctx, new c_ui_element_capsule(h / 2.0f, 0.0f, w - h, 0.01f, 3, blue, circle));
    low_handle = add_child(ctx, new c_ui_element_drag_button(0.0f, 0.0f, h, mm_string("activate")));
    // The high handle starts at the right end, which matches its initial fraction of 1.
    high_handle = add_child(ctx, new c_ui_element_drag_button(w - h, 0.0f, h, mm_string("activate")));
    for (c_ui_element_drag_button* handle : {low_handle, high_handle})
    {
        // A blue ring that turns orange when hovered; the icon shows only while pressed.
        handle->icon_colors[0] = clear;
        handle->icon_colors[1] = clear;
        handle->icon_colors[2] = accent;
        for (mm_color8& c : handle->background_colors)
            c = clear;
        handle->outline_colors[0] = blue;
        handle->outline_colors[1] = accent;
        handle->outline_colors[2] = accent;
        // The colour tables were changed after the handle was made, so its current state has to
        // take them up.
        handle->update_state_colors(ctx);
    }
    // Arrays of pointers to the members let one loop build both tooltips and store them in their
    // own fields.
    c_ui_element_capsule_tooltip** tooltips[2] = {&low_tooltip, &high_tooltip};
    c_ui_element_text** texts[2] = {&low_text, &high_text};
    c_ui_element_drag_button* handles[2] = {low_handle, high_handle};
    for (int i = 0; i < 2; ++i)
    {
        *tooltips[i] = new c_ui_element_capsule_tooltip(h / 2.0f, 0.0f, 0.0f, 0.0f, accent, 0);
        handles[i]->set_tooltip(ctx, *tooltips[i]);
        *texts[i] = new c_ui_element_text(0.0f, 0.0f, 0.245f, 0.085f, 0, mm_string(" "), 4,
                                          mm_color8{230, 230, 230, 255}, 0.0005f, 0.8f, true);
        (*tooltips[i])->set_content(ctx, *texts[i]);
        (*tooltips[i])->layout(ctx);
    }
}

void c_ui_element_slider_min_max::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    if (range_bar == nullptr)
        return;
    // Pressed wins over hovered, and either handle is enough; with neither, the bar is a
    // translucent white.
    mm_color8 color = idle_bar;
    if (low_handle->is_pressed || high_handle->is_pressed)
        color = accent;
    else if (low_handle->is_hovered || high_handle->is_hovered)
        color = blue;
    range_bar->set_color(ctx, color);
}

void c_ui_element_slider_min_max::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (track != nullptr)
    {
        track->set_alpha(ctx, value);
        low_handle->set_alpha(ctx, value);
        high_handle->set_alpha(ctx, value);
        // Only the high handle's state dims the bar; a disabled low handle leaves it at the full
        // alpha.
        range_bar->set_alpha(ctx, high_handle->enabled ? value : ui_alpha_multiply(value, disabled_bar_level));
    }
    set_visible(value != 0);
}

float c_ui_element_slider_min_max::track_length(const c_ui_element_drag_button* handle) const
{
    // Each handle is measured by its own width, so the two may differ in size.
    return width - handle->width;
}

void c_ui_element_slider_min_max::on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext* sender, int32_t)
{
    if (sender == nullptr)
        return;
    // Only the moved handle's fraction changes, so dragging one past the other does not push it
    // along.
    if (sender == low_handle)
        low_fraction = ui_slider_fraction(low_handle->x, track_length(low_handle));
    else if (sender == high_handle)
        high_fraction = ui_slider_fraction(high_handle->x, track_length(high_handle));
    else
        return;
    place_bar(ctx);
}

void c_ui_element_slider_min_max::place_bar(mm_ui_context& ctx)
{
    // The handles may have crossed, hence the absolute distance here and the smaller x below. With
    // low at 0.3, high at 0.1 and handles 0.05 wide, the bar is 0.2 long and starts at 0.125.
    range_bar->set_size(ctx, std::fabs(high_handle->x - low_handle->x), 0.01f);
    range_bar->x = std::min(low_handle->x, high_handle->x) + low_handle->width / 2.0f;
    update_value_labels(ctx);
}

void c_ui_element_slider_min_max::set_values(mm_ui_context& ctx, float low, float high)
{
    // Before init there is no handle to hold the values, so they are dropped and not kept for
    // later.
    if (low_handle == nullptr)
        return;
    // Values outside the range need no clamp here: ui_slider_handle_x keeps the handle on the
    // track, and the fraction is read back from that place.
    low_handle->x = ui_slider_handle_x(min_value, max_value, low, track_length(low_handle));
    low_fraction = ui_slider_fraction(low_handle->x, track_length(low_handle));
    high_handle->x = ui_slider_handle_x(min_value, max_value, high, track_length(high_handle));
    high_fraction = ui_slider_fraction(high_handle->x, track_length(high_handle));
    // Called once, after both handles are placed, because the bar and both tooltips depend on the
    // pair.
    place_bar(ctx);
}

void c_ui_element_slider_min_max::get_values(float& low, float& high) const
{
    // Each value is snapped and clamped on its own, without comparing the two, so low can come out
    // above high.
    low = ui_slider_value(min_value, max_value, step, low_fraction);
    high = ui_slider_value(min_value, max_value, step, high_fraction);
}

void c_ui_element_slider_min_max::show_value(mm_ui_context& ctx, c_ui_element_text* text,
                                             c_ui_element_capsule_tooltip* tooltip, float value)
{
    const mm_string printed = ui_format_value(format, value);
    if (!printed.equals(text->text))
    {
        text->text = printed;
        text->refresh_text(ctx);
    }
    // The layout runs even when the text is unchanged.
    tooltip->layout(ctx);
}

void c_ui_element_slider_min_max::update_value_labels(mm_ui_context& ctx)
{
    // The texts are null until init has run.
    if (labels_frozen || low_text == nullptr)
        return;
    float low = 0.0f;
    float high = 0.0f;
    get_values(low, high);
    show_value(ctx, low_text, low_tooltip, low);
    show_value(ctx, high_text, high_tooltip, high);
}
