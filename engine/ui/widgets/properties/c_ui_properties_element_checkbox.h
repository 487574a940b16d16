#pragma once

#include "engine/ui/widgets/properties/c_ui_properties_element.h"

class c_ui_element_checkbox;

// A bool shown as a checkbox as high as the row.
class c_ui_properties_element_checkbox : public c_ui_properties_element
{
public:
    bool* bound = nullptr;
    mm_string label;
    c_ui_element_text* label_text = nullptr;
    c_ui_element_checkbox* checkbox = nullptr;

    void init(mm_ui_context& ctx) override;
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;
};
