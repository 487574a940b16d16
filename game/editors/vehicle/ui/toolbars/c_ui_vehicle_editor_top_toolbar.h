#pragma once

#include "engine/ui/widgets/buttons/c_ui_toggle_group.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_toolbar.h"

#include <cstdint>

class c_ui_element_point_button;

// The strip along the top edge of the vehicle editor: exit and spawn, the file buttons,
// undo and redo, and the mode toggles. Every button pushes its command; a mode toggle
// first flips itself in the toolbar's group, which turns the other modes off, and the
// editor's mode change then sets the toggles to match the mode.
class c_ui_vehicle_editor_top_toolbar : public c_ui_vehicle_editor_toolbar
{
public:
    static constexpr uint32_t button_count = 16;

    // Not exclusive: a click on the lit mode turns it off.
    c_ui_toggle_group toggle_group;
    // Left to right: exit, spawn, new, load, save, Workshop, undo, redo, select, erase,
    // paint, move, logic, merge, selection grid, microcontroller editor. Children of the
    // shelf.
    c_ui_element_point_button* buttons[button_count] = {};

    // Along the top edge, as wide as its parent.
    c_ui_vehicle_editor_top_toolbar();

    // The strip, the shelf and the buttons with their tooltips.
    void init(mm_ui_context& ctx) override;
    // Releases the buttons, which leave the group, and forgets them.
    void release(mm_ui_context& ctx) override;
    // The strip, the shelf and the buttons.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
};
