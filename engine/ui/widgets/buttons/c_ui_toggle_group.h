#pragma once

#include "engine/templates/mm_queue.h"

class c_ui_element_toggle_interface;
class mm_ui_context;

// Toggles of which at most one is on after any click: radio buttons, palette swatches, tag
// buttons. The screen that makes the toggles owns the group, which must outlive every
// member still in the tree; toggles join in their init and leave in their release.
class c_ui_toggle_group
{
public:
    // In joining order; not owned.
    mm_queue<c_ui_element_toggle_interface*> members;
    // A click always leaves the clicked member on.
    uint8_t exclusive = 0;

    // A click on `member`: the others go off; the member goes on (exclusive) or changes.
    void toggle(mm_ui_context& ctx, c_ui_element_toggle_interface* member);
    // The others go off; then `member`, when not null, takes the value. Null turns all off.
    void set_toggled(mm_ui_context& ctx, c_ui_element_toggle_interface* member, bool value);
    // Takes the first occurrence out, the last member moving into its place; a toggle that
    // is not a member is ignored.
    void remove(c_ui_element_toggle_interface* member);

private:
    void turn_off_others(c_ui_element_toggle_interface* member);
};
