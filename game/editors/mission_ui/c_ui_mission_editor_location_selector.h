#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/editors/mission_ui/mission_location_entry.h"

#include <cstdint>

class mm_platform;

// The list of tiles to choose a base or a location from. This first form keeps the entries
// and the choice; the entries' buttons, map pictures and layout come with the editor's
// screens.
class c_ui_mission_editor_location_selector : public c_ui_element_composite_ext
{
public:
    // One entry: the record it shows (not owned; its list outlives the chooser's use).
    class location
    {
    public:
        const mission_location_entry* entry = nullptr;
    };

    static constexpr uint32_t no_selection = UINT32_MAX;

    mm_queue<location> locations;
    uint32_t selected = no_selection;

    c_ui_mission_editor_location_selector(float x_offset, float y_offset, float box_width, float box_height,
                                          uint32_t anchor_kind);

    // Appends an entry showing the record.
    void add_location(mm_platform& platform, mm_ui_context& ctx, const mission_location_entry& entry);
    // The record of the chosen entry; null while none is chosen.
    const mission_location_entry* selected_location() const;
};
