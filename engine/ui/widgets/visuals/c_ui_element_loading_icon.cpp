/*
 * Keeps a sprite turning by changing the inherited angle at each update; the base class does the
 * lookup and the drawing.
 */
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"

c_ui_element_loading_icon::c_ui_element_loading_icon(float x_offset, float y_offset, float size,
                                                     uint32_t anchor_kind)
    : c_ui_element_rotation_image(x_offset, y_offset, size, anchor_kind, mm_color8{192, 120, 86, 255},
                                  mm_string("loading"))
{
}

void c_ui_element_loading_icon::update(mm_platform& platform, mm_ui_context& ctx)
{
    // Subtracting turns clockwise, since angles grow counter-clockwise. A full turn takes about 42
    // updates (6.283 / 0.15).
    angle -= turn_per_step;
    c_ui_element_rotation_image::update(platform, ctx);
}
