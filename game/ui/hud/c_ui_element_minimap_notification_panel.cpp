/*
 * Holds a single notification badge as wide as the panel, created hidden by init.
 */
#include "game/ui/hud/c_ui_element_minimap_notification_panel.h"

#include "engine/ui/widgets/visuals/c_ui_element_notification_icon.h"

c_ui_element_minimap_notification_panel::c_ui_element_minimap_notification_panel(float x_offset, float y_offset,
                                                                                 float box_width, float box_height,
                                                                                 uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_element_minimap_notification_panel::init(mm_ui_context& ctx)
{
    // badge stays null until this runs. Its size comes from the panel's width alone; the height
    // plays no part.
    badge = add_child(ctx, new c_ui_element_notification_icon(0.0f, 0.0f, width, 0));
    badge->set_visible(false);
}
