#pragma once

#include "engine/ui/widgets/properties/c_ui_properties_element.h"

class c_ui_element_editbox;

// A name or other short text in a one-line edit box that also takes punctuation.
class c_ui_properties_element_text_string : public c_ui_properties_element
{
public:
    mm_string* bound = nullptr;
    mm_string label;
    c_ui_element_text* label_text = nullptr;
    c_ui_element_editbox* edit_box = nullptr;

    void init(mm_ui_context& ctx) override;
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;
};
