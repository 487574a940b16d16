#pragma once

#include "engine/ui/widgets/properties/c_ui_properties_element.h"

class c_ui_element_text_icon_button;

// A full-width button in a panel (a node's script editor, for one); the owning screen acts
// on its command.
class c_ui_properties_element_text_icon_button : public c_ui_properties_element
{
public:
    mm_string text;
    mm_string icon_sprite;
    uint32_t command = 0;
    c_ui_element_text_icon_button* button = nullptr;

    void init(mm_ui_context& ctx) override;
};
