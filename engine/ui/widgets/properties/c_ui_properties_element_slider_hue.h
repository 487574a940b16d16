#pragma once

#include "engine/ui/widgets/properties/c_ui_properties_element_slider_base.h"

class c_ui_element_circle;

// A hue from 0 to 1 edited as 0 to 100 %, with a swatch of the colour at the row's
// saturation and brightness.
class c_ui_properties_element_slider_hue : public c_ui_properties_element_slider_base
{
public:
    float* bound = nullptr;
    float saturation = 1.0f;
    float brightness = 1.0f;
    c_ui_element_circle* swatch = nullptr;
    c_ui_element_circle* swatch_ring = nullptr;

    c_ui_properties_element_slider_hue();

    void init(mm_ui_context& ctx) override;
    // The hue, and the swatch's colour when a byte of it changed.
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;
};
