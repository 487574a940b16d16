/*
 * Draws a location's picture as one sea-coloured rectangle covering the element's box; init
 * creates the rectangle and set_alpha passes its value on to it.
 */
#include "game/editors/mission_ui/c_ui_mission_editor_location_image.h"

#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"

namespace
{

constexpr mm_color8 sea{0x28, 0x64, 0x6e, 0xff};

} // namespace

c_ui_mission_editor_location_image::c_ui_mission_editor_location_image(float x_offset, float y_offset,
                                                                       float box_width, float box_height,
                                                                       uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
}

void c_ui_mission_editor_location_image::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, height, 0, sea));
}

void c_ui_mission_editor_location_image::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Before init there is no rectangle, so an alpha given that early is dropped and not kept for
    // later.
    if (background != nullptr)
        background->set_alpha(ctx, value);
}

void c_ui_mission_editor_location_image::redraw(mm_ui_context&)
{
}
