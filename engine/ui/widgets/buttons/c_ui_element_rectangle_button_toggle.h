/*
 * Binds the toggle template to the rectangle button; the on/off behaviour itself lives in the
 * template.
 */
#pragma once

#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_toggle_button.h"

// The members are instantiated once, in c_ui_element_toggle_button.cpp; this declaration keeps
// each including file from doing it again.
extern template class c_ui_element_toggle_button<c_ui_element_rectangle_button>;

// A rectangular or rounded button that keeps an on/off state, alone or in a toggle group.
class c_ui_element_rectangle_button_toggle : public c_ui_element_toggle_button<c_ui_element_rectangle_button>
{
public:
    // Side and group come last here but first in the template, which forwards the remaining
    // arguments unchanged to the rectangle button's constructor.
    c_ui_element_rectangle_button_toggle(float x_offset, float y_offset, float box_width, float box_height,
                                         uint32_t anchor_kind, uint32_t release_command_code, mm_color8 normal,
                                         mm_color8 hovered, mm_color8 pressed, bool is_rounded, int32_t side,
                                         c_ui_toggle_group* toggle_group)
        : c_ui_element_toggle_button(side, toggle_group, x_offset, y_offset, box_width, box_height, anchor_kind,
                                     release_command_code, normal, hovered, pressed, is_rounded)
    {
    }
};
