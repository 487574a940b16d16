#pragma once

#include "engine/ui/c_editable_float.h"
#include "engine/ui/widgets/properties/c_ui_properties_element.h"

class c_ui_element_editbox;

// A number typed as text. A text that is not a number writes 0 and shows in red until it
// is one again.
class c_ui_properties_element_text_float : public c_ui_properties_element
{
public:
    c_editable_float* bound = nullptr;
    mm_string label;
    c_ui_element_text* label_text = nullptr;
    c_ui_element_editbox* edit_box = nullptr;

    void init(mm_ui_context& ctx) override;
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;
};
