#include "engine/ui/widgets/properties/c_ui_properties_element_slider_radar.h"

#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_base.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float fov_min = 0.01f;
constexpr float fov_max = 0.25f;
constexpr float fov_step = 0.01f;
// The field of view at which the effective range is the radar's own.
constexpr float reference_fov = 0.02f;

float rounded_fov(const c_ui_element_slider& slider)
{
    return std::floor(slider.get_value() * 100.0f + 0.5f) * 0.01f;
}

} // namespace

void c_ui_properties_element_slider_radar::init(mm_ui_context& ctx)
{
    // The value followed by a percent sign.
    const mm_string format("%1.2f%%");
    fov_x_label = add_label(ctx, mm_string("FOV X"));
    fov_x_slider = add_child(ctx, new c_ui_element_slider(control_x(), 0.0f, control_width(), height, 3, fov_min,
                                                          fov_max, fov_step, format));
    ui_slider_place(ctx, *fov_x_slider, fov_x != nullptr ? *fov_x : fov_min);
    grow_to(fov_x_label->height);
    const float line_height = height;

    const float y2 = -fov_x_label->height - control_gap;
    fov_y_label = add_label(ctx, mm_string("FOV Y"), y2);
    fov_y_slider = add_child(ctx, new c_ui_element_slider(control_x(), y2, control_width(), line_height, 3, fov_min,
                                                          fov_max, fov_step, format));
    ui_slider_place(ctx, *fov_y_slider, fov_y != nullptr ? *fov_y : fov_min);

    const float y3 = y2 - fov_y_label->height - control_gap;
    range_label = add_label(ctx, mm_string(), y3);
    ui_properties_set_markup_colors(*range_label);
    range_label->text = mm_string("Effective Range");
    range_label->refresh_text(ctx);
    range_text = add_child(ctx, new c_ui_element_text(control_x(), y3, control_width(), line_height, 3,
                                                      mm_string("x"), 3, mm_color8{230, 230, 230, 255}, 0.0005f,
                                                      0.8f, true));
    // The row encloses all three lines, so that the rows after it and the scroll list's
    // length leave room for them. The parts are centred on the first line's middle, so
    // they move with the middle of the taller row.
    const float total = -y3 + std::max(range_label->height, range_text->height);
    for (mm_ui_element* part : children)
        part->y += (total - line_height) * 0.5f;
    height = total;
}

void c_ui_properties_element_slider_radar::commit_value(mm_platform&, mm_ui_context& ctx, c_audio_manager*)
{
    if (fov_x == nullptr || fov_y == nullptr || fov_x_slider == nullptr)
        return;
    *fov_x = rounded_fov(*fov_x_slider);
    *fov_y = rounded_fov(*fov_y_slider);
    // As ratios, so that the reference field gives exactly the radar's range.
    const float r = std::floor(range * (reference_fov / *fov_x) * (reference_fov / *fov_y));
    const mm_string printed = ui_format_value(mm_string("%.2fm"), r);
    if (!printed.equals(range_text->text))
    {
        range_text->text = printed;
        range_text->refresh_text(ctx);
    }
}
