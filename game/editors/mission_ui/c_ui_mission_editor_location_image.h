#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/editors/mission_ui/mission_location_entry.h"

class c_ui_element_rectangle;

// The map picture of a location: the map geometry of its entry drawn on a sea-coloured box.
// This first form draws the sea, keeps the entry and takes redraw requests; the map layers
// come with the editor's screens.
class c_ui_mission_editor_location_image : public c_ui_element_composite_ext
{
public:
    // The sea, made by init.
    c_ui_element_rectangle* background = nullptr;
    // The entry shown (not owned; its list outlives the image); null for none.
    const mission_location_entry* location = nullptr;

    c_ui_mission_editor_location_image(float x_offset, float y_offset, float box_width, float box_height,
                                       uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The sea takes the alpha.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Draws the entry's map geometry again.
    void redraw(mm_ui_context& ctx);
};
