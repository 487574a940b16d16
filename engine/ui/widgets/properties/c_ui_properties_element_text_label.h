#pragma once

#include "engine/ui/widgets/properties/c_ui_properties_element.h"

// A read-only value beside its label; the label may use the panels' colour markup.
class c_ui_properties_element_text_label : public c_ui_properties_element
{
public:
    mm_string label;
    mm_string value_text;
    c_ui_element_text* label_text = nullptr;
    c_ui_element_text* value_label = nullptr;

    void init(mm_ui_context& ctx) override;
};
