/*
 * Prints three numbers next to an icon and refreshes the text only when the printed form differs.
 * Both commits end in show: one passes the bound floats, the other first turns the bound matrix
 * into angles.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_vec3_display.h"

#include "engine/foundation/text/mm_c_locale.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <cmath>

void c_ui_properties_element_value_display::init(mm_ui_context& ctx)
{
    const float h = height;
    icon = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, h, 3, icon_sprite, icon_color));
    value_label = add_child(ctx, new c_ui_element_text(control_gap + h, 0.0f, width - h - control_gap, h, 3, mm_string(),
                                                       5, mm_color8{82, 81, 79, 255}, 0.0005f, 0.8f, false));
}

namespace
{

// A value that prints as 0.00 without its sign: the identity's angles come out as -0.
double unsigned_zero(float v)
{
    // For example, -0.003 would print as -0.00 and is passed as 0, while -0.006 keeps its sign and
    // prints as -0.01.
    return std::fabs(v) < 0.005f ? 0.0 : double(v);
}

} // namespace

void c_ui_properties_element_value_display::show(mm_ui_context& ctx, float a, float b, float c)
{
    if (value_label == nullptr)
        return;
    // Three of the largest floats take 43 characters each with sign and decimals, 136 in all with
    // the punctuation and the terminator, so the buffer holds them.
    char printed[160];
    mm_c_snprintf(printed, sizeof printed, "[%.2f, %.2f, %.2f]", unsigned_zero(a), unsigned_zero(b),
                  unsigned_zero(c));
    if (value_label->text.equals_c_string(printed))
        return;
    value_label->text.assign_c_string(printed);
    value_label->refresh_text(ctx);
}

void c_ui_properties_element_vec3_display::commit_value(mm_platform&, mm_ui_context& ctx, c_audio_manager*)
{
    // The pointer must lead to at least three floats in a row.
    if (bound != nullptr)
        show(ctx, bound[0], bound[1], bound[2]);
}

void c_ui_properties_element_rotation_display::commit_value(mm_platform&, mm_ui_context& ctx, c_audio_manager*)
{
    if (bound == nullptr)
        return;
    float angle_x = 0.0f;
    float angle_y = 0.0f;
    float angle_z = 0.0f;
    // The angles come back in the order y, x, z and are shown as x, y, z; keep the arguments
    // matched when changing either call.
    math_mat4_to_euler(*bound, angle_y, angle_x, angle_z);
    show(ctx, angle_x, angle_y, angle_z);
}
