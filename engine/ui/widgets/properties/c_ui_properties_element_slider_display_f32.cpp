/*
 * Starts the slider from the number's value and, on commit, replaces the whole bound object, so
 * that its text and value stay in agreement.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_display_f32.h"

void c_ui_properties_element_slider_display_f32::init(mm_ui_context& ctx)
{
    build(ctx, control_x(), control_width(), bound != nullptr ? bound->value : 0.0f);
}

void c_ui_properties_element_slider_display_f32::commit_value(mm_platform&, mm_ui_context&, c_audio_manager*)
{
    if (bound != nullptr && slider != nullptr)
        *bound = c_editable_float::construct_from_value(scale * committed_value());
}
