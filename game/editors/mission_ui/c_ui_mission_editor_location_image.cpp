#include "game/editors/mission_ui/c_ui_mission_editor_location_image.h"

c_ui_mission_editor_location_image::c_ui_mission_editor_location_image(float x_offset, float y_offset,
                                                                       float box_width, float box_height,
                                                                       uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
}

void c_ui_mission_editor_location_image::redraw(mm_ui_context&)
{
}
