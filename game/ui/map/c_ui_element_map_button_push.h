#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_rectangle_button;
class c_ui_element_text;

// A flat text row of the map's context menu that pushes its command when released.
class c_ui_element_map_button_push : public c_ui_element_composite_ext
{
public:
    mm_color8 normal_color{};
    mm_color8 hover_color{};
    mm_color8 pressed_color{};
    // Owned children, made by init.
    c_ui_element_rectangle_button* button = nullptr;
    c_ui_element_text* label_element = nullptr;
    mm_string label;
    uint32_t command = 0;

    c_ui_element_map_button_push(float x_offset, float y_offset, float box_width, float box_height,
                                 const mm_string& label_text, uint32_t command_code, mm_color8 normal,
                                 mm_color8 hovered, mm_color8 pressed);

    void init(mm_ui_context& ctx) override;
    // The button and the label take the alpha.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};
