/*
 * Turns the place of a dragged handle into a value and back, and prints that value in the handle's
 * tooltip. A drag reaches on_child_scroll, which clamps the handle and stores its fraction of the
 * track; get_value derives the value from that fraction on demand. set_value goes the other way,
 * moving the handle first and then reading the fraction back from it, so both paths end in the
 * same state. The free functions hold the arithmetic and the formatting, and the range slider uses
 * them too.
 */
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"

#include "engine/foundation/text/mm_c_locale.h"
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

constexpr mm_color8 track_color{82, 81, 79, 255};
constexpr mm_color8 tooltip_color{192, 120, 86, 255};
constexpr mm_color8 value_color{230, 230, 230, 255};

} // namespace

mm_string ui_format_value(const mm_string& format, float value)
{
    // Labels write "%m" for a plain m and may end in a lone "%" that prints nothing; printf
    // would print an error text for the one and leave the other undefined.
    std::string cleaned;
    const char* f = format.c_str();
    for (size_t i = 0; f[i] != 0; ++i)
    {
        if (f[i] != '%')
        {
            cleaned.push_back(f[i]);
            continue;
        }
        if (f[i + 1] == 0)
            break;
        if (f[i + 1] == 'm')
        {
            cleaned.push_back('m');
            ++i;
            continue;
        }
        if (f[i + 1] == '%')
        {
            // Both signs are kept, because printf needs the pair to print one.
            cleaned.append("%%");
            ++i;
            continue;
        }
        // The start of a real conversion: only the sign is copied here, and its remaining
        // characters follow as ordinary ones in the next rounds.
        cleaned.push_back('%');
    }
    char printed[128];
    mm_c_snprintf(printed, sizeof printed, cleaned.c_str(), double(value));
    mm_string result;
    result.assign_c_string(printed);
    return result;
}

float ui_slider_fraction(float& handle_x, float length)
{
    // An empty track would divide 0 by 0 and leave the handle at NaN, neither drawn nor
    // draggable again: it stays at the left end.
    if (!(length > 0.0f))
    {
        handle_x = 0.0f;
        return 0.0f;
    }
    // The clamped place is written back to the caller's handle: on a track 0.4 long, 0.5 becomes
    // 0.4 with a fraction of 1, while 0.1 stays and gives 0.25.
    handle_x = std::min(std::max(handle_x, 0.0f), length);
    return (1.0f / length) * handle_x;
}

float ui_slider_value(float min, float max, float step, float fraction)
{
    float v = min + (max - min) * fraction;
    // Steps are counted from 0, not from min, so snapping can leave the range and the clamps must
    // follow it. With min 1, max 10 and step 4, a fraction of 0.5 gives 5.5 and snaps to 4; a
    // fraction of 1 snaps 10 to 12, which is cut back to 10.
    if (step > 0.0f)
        v = std::floor((1.0f / step) * v + 0.5f) * step;
    // Written as a negation so that a NaN, which fails every ordering test, also becomes min.
    if (!(v > min))
        v = min;
    if (!(max > v))
        v = max;
    return v;
}

float ui_slider_handle_x(float min, float max, float value, float length)
{
    const float range = max - min;
    if (range == 0.0f || !(length > 0.0f))
        return 0.0f;
    const float x = (value - min) / range * length;
    // Also a NaN value (from a file, or a scale of 0) goes to the left end.
    if (!(x > 0.0f))
        return 0.0f;
    return std::min(x, length);
}

c_ui_element_slider::c_ui_element_slider(float x_offset, float y_offset, float box_width, float box_height,
                                         uint32_t anchor_kind, float min, float max, float value_step,
                                         const mm_string& value_format)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      min_value(min), max_value(max), step(value_step), format(value_format)
{
}

void c_ui_element_slider::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    track = add_child(ctx, new c_ui_element_capsule(0.0f, 0.0f, w - h / 2.0f, 0.01f, 4, track_color,
                                                    mm_string("main_ui_circle")));
    handle = add_child(ctx, new c_ui_element_drag_button(0.0f, 0.0f, h, mm_string("activate")));
    value_tooltip = new c_ui_element_capsule_tooltip(h / 2.0f, 0.0f, 0.0f, 0.0f, tooltip_color, 0);
    handle->set_tooltip(ctx, value_tooltip);
    value_text = new c_ui_element_text(0.0f, 0.0f, 0.245f, 0.085f, 0, mm_string(" "), 4, value_color, 0.0005f, 0.8f,
                                       true);
    value_tooltip->set_content(ctx, value_text);
    value_tooltip->layout(ctx);
}

void c_ui_element_slider::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Before init there are no children to fade, but the visibility is still set.
    if (track != nullptr)
    {
        track->set_alpha(ctx, value);
        handle->set_alpha(ctx, value);
    }
    set_visible(value != 0);
}

float c_ui_element_slider::track_length() const
{
    return handle != nullptr ? width - handle->width : 0.0f;
}

void c_ui_element_slider::take_handle_position()
{
    fraction = ui_slider_fraction(handle->x, track_length());
}

void c_ui_element_slider::on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext* sender, int32_t)
{
    // Before init the handle is null too, so a null sender would pass the comparison alone.
    if (sender == nullptr || sender != handle)
        return;
    take_handle_position();
    update_value_label(ctx);
}

float c_ui_element_slider::get_value() const
{
    return ui_slider_value(min_value, max_value, step, fraction);
}

float c_ui_element_slider::snap_to_step(float value) const
{
    // Unlike ui_slider_value this does not clamp, so the result may lie outside the range.
    return step > 0.0f ? std::floor((1.0f / step) * value + 0.5f) * step : value;
}

void c_ui_element_slider::update_value_label(mm_ui_context& ctx)
{
    if (value_text == nullptr || label_frozen)
        return;
    const mm_string printed = ui_format_value(format, get_value());
    // The text is refreshed only when the printed value differs, since many small drags print the
    // same.
    if (!printed.equals(value_text->text))
    {
        value_text->text = printed;
        value_text->refresh_text(ctx);
    }
    value_tooltip->layout(ctx);
}

void c_ui_element_slider::set_value(mm_ui_context& ctx, float value)
{
    if (handle == nullptr)
        return;
    // A NaN passes through this clamp unchanged; ui_slider_handle_x then sends it to the left end.
    value = std::min(std::max(value, min_value), max_value);
    // The handle keeps the unsnapped place: from 0 to 10 in steps of 1, setting 3.4 leaves it at
    // 0.34 of the track while get_value returns 3.
    handle->x = ui_slider_handle_x(min_value, max_value, value, track_length());
    take_handle_position();
    update_value_label(ctx);
}
