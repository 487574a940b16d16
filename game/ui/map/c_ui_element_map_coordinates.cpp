/*
 * Shows a world position as two lines of text beside a map icon, in a single child that init makes
 * and set_position refills.
 */
#include "game/ui/map/c_ui_element_map_coordinates.h"

#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"

c_ui_element_map_coordinates::c_ui_element_map_coordinates(float x_offset, float y_offset, float box_width,
                                                           float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_element_map_coordinates::init(mm_ui_context& ctx)
{
    text_icon = add_child(ctx, new c_ui_element_text_icon(0.0f, 0.0f, width, height, 0, mm_string("map"), mm_string(),
                                                          c_ui_element_circle::style_none, mm_color8{42, 41, 39, 255},
                                                          mm_color8{230, 230, 230, 255}, 0.0005f, 0.8f, 3));
}

void c_ui_element_map_coordinates::set_position(float world_x, float world_y, mm_ui_context& ctx)
{
    // Before init there is no child to write to, and the position is dropped.
    if (text_icon == nullptr)
        return;
    // The fixed width keeps the digits from shifting as the cursor moves: 12.34 becomes "12.3"
    // with six blanks before it. Numbers longer than ten characters widen the line.
    mm_string text = mm_string::construct_format_float(world_x, "X: %10.1f");
    text.append(mm_string::construct_format_float(world_y, "\nY: %10.1f"));
    // The text icon itself compares before it lays anything out.
    text_icon->set_text(ctx, text);
}
