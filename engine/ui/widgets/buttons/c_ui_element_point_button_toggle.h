/*
 * Binds the toggle template to the round icon button; the constructor only reorders its arguments
 * for the template, which holds the on/off behaviour.
 */
#pragma once

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_toggle_button.h"

extern template class c_ui_element_toggle_button<c_ui_element_point_button>;

// A round icon button that keeps an on/off state, alone or in a toggle group.
class c_ui_element_point_button_toggle : public c_ui_element_toggle_button<c_ui_element_point_button>
{
public:
    // The side picks the edge for the on/off bar: 0 top, 1 bottom, 2 left, 3 right. A null group
    // leaves the toggle on its own.
    c_ui_element_point_button_toggle(float x_offset, float y_offset, uint32_t anchor_kind, float diameter,
                                     uint32_t release_command_code, const mm_string& sprite, int32_t side,
                                     c_ui_toggle_group* toggle_group)
        : c_ui_element_toggle_button(side, toggle_group, x_offset, y_offset, anchor_kind, diameter,
                                     release_command_code, sprite)
    {
    }
};
