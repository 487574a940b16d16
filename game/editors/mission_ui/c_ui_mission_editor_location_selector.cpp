/*
 * Keeps an ordered list of pointers to location records and answers which record the selected
 * index picks.
 */
#include "game/editors/mission_ui/c_ui_mission_editor_location_selector.h"

c_ui_mission_editor_location_selector::c_ui_mission_editor_location_selector(float x_offset, float y_offset,
                                                                             float box_width, float box_height,
                                                                             uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
}

void c_ui_mission_editor_location_selector::add_location(mm_platform&, mm_ui_context&,
                                                         const mission_location_entry& entry)
{
    location added;
    // Only the address is kept, so the record must not move or die while the list is in use.
    added.entry = &entry;
    locations.push_back(added);
}

const mission_location_entry* c_ui_mission_editor_location_selector::selected_location() const
{
    // One test covers both no choice and an index past the end: with three entries 0 to 2 pass,
    // while 3 and no_selection give null.
    if (selected >= locations.size())
        return nullptr;
    return locations.get(selected).entry;
}
