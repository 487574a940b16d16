#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_capsule;
class c_ui_element_rectangle_button;
class c_ui_element_text_icon;

// A button drawn as a text icon (a round icon with its text) under a round outline. An
// invisible rectangle button over the whole box takes the clicks and pushes the release
// command; the colours follow that button's state every update step.
class c_ui_element_text_icon_button : public c_ui_element_composite_ext
{
public:
    // Owned children, made by init.
    c_ui_element_text_icon* text_icon = nullptr;
    c_ui_element_capsule* outline = nullptr;
    c_ui_element_rectangle_button* button = nullptr;
    uint32_t release_command = 0;
    mm_string icon_name;
    mm_string text;

    c_ui_element_text_icon_button(float x_offset, float y_offset, float box_width, float box_height,
                                  uint32_t anchor_kind, const mm_string& label, const mm_string& icon,
                                  uint32_t release_command_code);

    void init(mm_ui_context& ctx) override;
    // The children's update, then the colours of the button's state.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Enables or disables the click target.
    virtual void set_enabled(mm_ui_context& ctx, bool enabled);
};
