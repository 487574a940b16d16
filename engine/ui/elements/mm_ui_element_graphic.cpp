/*
 * Draws one flat quad over the element's box, reading size and colour from the fields on every
 * call, so a change to them shows at the next render with nothing to rebuild.
 */
#include "engine/ui/elements/mm_ui_element_graphic.h"

#include "engine/ui/draw/mm_ui_draw.h"

mm_ui_element_graphic::mm_ui_element_graphic(float x_offset, float y_offset, float box_width, float box_height,
                                             uint32_t anchor_kind, mm_color8 fill)
    : mm_ui_element(x_offset, y_offset, box_width, box_height, anchor_kind), color(fill)
{
}

void mm_ui_element_graphic::render(mm_platform&, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    ui_draw_flat_quad(ctx, camera, x, y, width, height, color, 1.0f);
}

void mm_ui_element_graphic::set_color(mm_ui_context&, mm_color8 fill)
{
    color = fill;
}
