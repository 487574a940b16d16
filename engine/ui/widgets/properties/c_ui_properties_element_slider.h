#pragma once

#include "engine/ui/widgets/properties/c_ui_properties_element_slider_base.h"

// A float edited with a slider: the variable holds `scale` times the slider's value.
class c_ui_properties_element_slider : public c_ui_properties_element_slider_base
{
public:
    float* bound = nullptr;

    void init(mm_ui_context& ctx) override;
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;
};
