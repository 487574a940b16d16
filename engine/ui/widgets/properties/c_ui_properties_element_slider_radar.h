#pragma once

#include "engine/ui/widgets/properties/c_ui_properties_element.h"

class c_ui_element_slider;

// A radar's field of view in three lines: sliders for the two angles, then the effective
// range they give, which grows as the field narrows.
class c_ui_properties_element_slider_radar : public c_ui_properties_element
{
public:
    float* fov_x = nullptr;
    float* fov_y = nullptr;
    // The range at a field of 0.02 by 0.02.
    float range = 0.0f;
    c_ui_element_text* fov_x_label = nullptr;
    c_ui_element_slider* fov_x_slider = nullptr;
    c_ui_element_text* fov_y_label = nullptr;
    c_ui_element_slider* fov_y_slider = nullptr;
    c_ui_element_text* range_label = nullptr;
    c_ui_element_text* range_text = nullptr;

    void init(mm_ui_context& ctx) override;
    // Both angles rounded to two decimals, and the range printed anew when it changed.
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;
};
