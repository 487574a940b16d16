/*
 * Places the slider from the bound float, or from 0 without one, and writes back the snapped
 * slider value times the scale.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_slider.h"

void c_ui_properties_element_slider::init(mm_ui_context& ctx)
{
    build(ctx, control_x(), control_width(), bound != nullptr ? *bound : 0.0f);
}

void c_ui_properties_element_slider::commit_value(mm_platform&, mm_ui_context&, c_audio_manager*)
{
    if (bound != nullptr && slider != nullptr)
        *bound = scale * committed_value();
}
