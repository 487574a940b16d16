#pragma once

#include "engine/ui/c_editable_float.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_base.h"

// A typed number (value and text) edited with a slider: the value is `scale` times the
// slider's value, and the text is printed anew from it.
class c_ui_properties_element_slider_display_f32 : public c_ui_properties_element_slider_base
{
public:
    c_editable_float* bound = nullptr;

    void init(mm_ui_context& ctx) override;
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;
};
