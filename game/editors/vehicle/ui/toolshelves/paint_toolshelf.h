#pragma once

#include "engine/ui/widgets/buttons/c_ui_toggle_group.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_slideout_toolshelf.h"

class c_ui_element_point_button_toggle;

// The paint tools beside the paint box, one lit at a time: brush, additive, replace colour
// and plane fill. It hides to the left.
class paint_toolshelf : public c_ui_vehicle_editor_slideout_toolshelf
{
public:
    c_ui_toggle_group toggle_group;
    // Children of the row, made by init.
    c_ui_element_point_button_toggle* brush_button = nullptr;
    c_ui_element_point_button_toggle* replace_button = nullptr;
    c_ui_element_point_button_toggle* fill_button = nullptr;
    c_ui_element_point_button_toggle* additive_button = nullptr;

    paint_toolshelf(float x_offset, float y_offset, float box_height, uint32_t anchor_kind, uint32_t direction);

    // The four tools with the brush lit, hidden.
    void init(mm_ui_context& ctx) override;
};
